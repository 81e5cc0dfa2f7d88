// The renderer's slot for attachment pictures: the URL to show for an attachment at a thumbnail size
// (none: the original). Until the attachments area fills it, pictures come through the protected-media
// loader straight from the service.
import { useMediaPlaybackUrl } from "../../frame/service/media";
import { attachmentImageUrl, type Attachment } from "../content";
import { safeWebAddress } from "./safe-address";

export type AttachmentImageSource = (attachment: Attachment, options: { thumbSize?: number }) => string | undefined;

/** The service address of a picture at a tier (none: the original); an external link as it is. */
export function attachmentTierUrl(attachment: Attachment, thumbSize?: number): string | undefined {
  if (attachment.externalLink) return safeWebAddress(attachment.externalLink);
  const url = attachmentImageUrl(attachment.name ?? "");
  return url && thumbSize ? `${url}?thumbnail=${thumbSize}` : url;
}

function useServiceImage(attachment: Attachment, { thumbSize }: { thumbSize?: number }): string | undefined {
  return useMediaPlaybackUrl(attachmentTierUrl(attachment, thumbSize), attachment.type || undefined);
}

let source: AttachmentImageSource = useServiceImage;

/** Registered once at start-up, before anything renders: the hook it gives is called as a hook. */
export function registerAttachmentImageSource(next: AttachmentImageSource): void {
  source = next;
}

export function useAttachmentImage(attachment: Attachment, options: { thumbSize?: number }): string | undefined {
  return source(attachment, options);
}

/** The viewer's picture: the URL to show (none yet), and whether none can be had now. */
export interface ViewerImage {
  url?: string;
  unavailable: boolean;
}

export type ViewerImageSource = (attachment: Attachment) => ViewerImage;

function useServiceOriginal(attachment: Attachment): ViewerImage {
  return { url: useServiceImage(attachment, {}), unavailable: false };
}

let viewerSource: ViewerImageSource = useServiceOriginal;

/** Registered once at start-up, like the picture source. */
export function registerViewerImageSource(next: ViewerImageSource): void {
  viewerSource = next;
}

export function useViewerImage(attachment: Attachment): ViewerImage {
  return viewerSource(attachment);
}
