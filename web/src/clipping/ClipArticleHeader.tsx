// The header of a clipped article in the memo views: its source line and, while some of its media
// still point at the page, the media notice. Draws nothing for other rarid.
import { useT } from "../kit";
import type { Memo } from "../notes";
import { clipArticleUrl, clipMediaNoticeOf, isClipArticle } from "./clip-media";
import { clipSourceOf } from "./clip-source";
import { ClipMediaNotice } from "./ClipMediaNotice";

export function ClipArticleHeader({ memo }: { memo: Memo }) {
  const t = useT();
  if (!isClipArticle(memo)) return null;
  const url = clipArticleUrl(memo);
  const source = clipSourceOf(url);
  const notice = clipMediaNoticeOf(memo.linkCard?.media);
  return (
    <div className="clip-article-header" data-channel={source.channel}>
      <a className="clip-article-source" href={url} target="_blank" rel="noreferrer" style={{ color: source.color }}>
        <span className="clip-article-source-icon" aria-hidden="true" />
        {t(source.siteNameKey)}
      </a>
      {notice && <ClipMediaNotice notice={notice} memoName={memo.name ?? ""} articleUrl={url} />}
    </div>
  );
}
