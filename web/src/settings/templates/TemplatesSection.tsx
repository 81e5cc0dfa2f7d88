// The `templates` section: the default template of a new memo, the user's own templates (created,
// renamed, deleted, reordered by dragging) and which built-in templates are offered.
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useRef, useState } from "react";
import { useCurrentUser } from "../../frame/session";
import { isOfflineLocalFirst } from "../../notes";
import { reportError, showToast, toast, useT, ConfirmDialog } from "../../kit";
import { SettingChoiceSheet } from "../shell/SettingChoiceSheet";
import { SectionFrame, SettingGroup } from "../shell/SettingGroup";
import { ToggleRow, ValueRow } from "../shell/rows";
import { useDragReorder } from "../shell/useDragReorder";
import {
  BUILTIN_PREFIX,
  BUILTIN_TEMPLATES,
  hiddenAfter,
  loadTemplates,
  reorderUpdates,
  templateId,
  templatesKey,
  templateWriter,
  type TemplatesView,
  type UserTemplate,
} from "./template-data";
import { CreateTemplateDialog, RenameTemplateDialog } from "./TemplateDialogs";

const T = "setting.template-section";

export function TemplatesSection() {
  const t = useT();
  const user = useCurrentUser()?.name ?? "";
  const client = useQueryClient();
  const key = templatesKey(user);
  const query = useQuery({ queryKey: key, queryFn: () => loadTemplates(user), enabled: user !== "" });
  const [shown, setShown] = useState<UserTemplate[]>();
  const [dialog, setDialog] = useState<{ kind: "create" } | { kind: "rename" | "delete"; template: UserTemplate } | { kind: "default" }>();
  const view = query.data;
  const templates = shown ?? view?.templates ?? [];
  const reread = () => client.invalidateQueries({ queryKey: key });

  const chain = useRef<Promise<unknown>>(Promise.resolve());
  /** Runs one change after the ones before it, on the set as last read; re-reads it and reports a failure with `context`. */
  const run = (context: string, change: (w: ReturnType<typeof templateWriter>, v: TemplatesView) => Promise<unknown>) => {
    const step = chain.current.then(async () => {
      const current = client.getQueryData<TemplatesView>(key) ?? view;
      if (!current) return false;
      try {
        await change(templateWriter(user, current), current);
        return true;
      } catch (error) {
        reportError(error, toast.error, { context });
        return false;
      } finally {
        await reread();
      }
    });
    chain.current = step;
    return step;
  };

  const drag = useDragReorder((from, to) => {
    const { moved, updates } = reorderUpdates(templates, from, to);
    setShown(moved);
    void run("Reorder templates", async (w) => {
      for (const u of updates) await w.upsert({ name: u.name, title: u.title, content: u.content, order: u.order, aiSpec: u.aiSpec });
    }).then(() => setShown(undefined));
  });

  const create = async (title: string, content: string) => {
    setDialog(undefined);
    let created: UserTemplate | undefined;
    const ok = await run("Create template", async (w) => (created = await w.upsert({ title, content })));
    if (!ok || !created) return;
    const name = created.name;
    showToast(t(isOfflineLocalFirst() ? `${T}.saved-offline` : `${T}.saved`), "success", {
      label: t("common.undo"),
      run: () => void run("Undo create template", (w) => w.remove(name)),
    });
  };

  const defaultOptions = [
    { value: "", label: t("common.none") },
    ...BUILTIN_TEMPLATES.map((id) => ({ value: `${BUILTIN_PREFIX}${id}`, label: t(`${T}.builtin.${id}`) })),
    ...templates.map((tpl) => ({ value: templateId(tpl.name), label: tpl.title })),
  ];
  const defaultValue = view?.defaultId ?? "";

  return (
    <SectionFrame>
      <SettingGroup title={t(`${T}.default-title`)}>
        <ValueRow
          label={t(`${T}.default`)}
          value={defaultOptions.find((o) => o.value === defaultValue)?.label ?? t("common.none")}
          onClick={() => setDialog({ kind: "default" })}
        />
      </SettingGroup>

      <SettingGroup title={t(`${T}.mine`)} description={templates.length ? t(`${T}.drag-hint`) : undefined}>
        <ul className="template-list">
          {templates.map((tpl, index) => (
            <li
              key={tpl.name}
              ref={drag.rowRef(index)}
              className="template-row"
              data-dragging={drag.dragging?.from === index || undefined}
              data-over={drag.dragging?.over === index || undefined}
            >
              <button
                type="button"
                className="template-handle"
                aria-label={t(`${T}.move`, { title: tpl.title })}
                {...drag.handleProps(index)}
              >
                ⋮⋮
              </button>
              <span className="template-title">{tpl.title}</span>
              {view?.pendingNames.includes(tpl.name) && <span className="template-badge">{t("template.sync.pending")}</span>}
              <button type="button" className="setting-button" onClick={() => setDialog({ kind: "rename", template: tpl })}>
                {t(`${T}.rename`)}
              </button>
              <button
                type="button"
                className="setting-button"
                data-variant="destructive"
                onClick={() => setDialog({ kind: "delete", template: tpl })}
              >
                {t("common.delete")}
              </button>
            </li>
          ))}
        </ul>
        <ValueRow label={t(`${T}.create`)} onClick={() => setDialog({ kind: "create" })} />
      </SettingGroup>

      <SettingGroup title={t(`${T}.builtin-title`)}>
        {BUILTIN_TEMPLATES.map((id) => (
          <ToggleRow
            key={id}
            label={t(`${T}.builtin.${id}`)}
            checked={!view?.hiddenBuiltinIds.includes(id)}
            disabled={!view}
            onCheckedChange={(on) => void run("Update template settings", (w, v) => w.settings(hiddenAfter(v.hiddenBuiltinIds, id, on)))}
          />
        ))}
      </SettingGroup>

      <SettingChoiceSheet
        open={dialog?.kind === "default"}
        onOpenChange={(o) => !o && setDialog(undefined)}
        title={t(`${T}.default`)}
        options={defaultOptions}
        value={defaultValue}
        onSelect={(id) => void run("Set default template", (w, v) => w.settings(v.hiddenBuiltinIds, id))}
      />
      {dialog?.kind === "create" && (
        <CreateTemplateDialog existingTitles={templates.map((x) => x.title)} onClose={() => setDialog(undefined)} onCreate={create} />
      )}
      {dialog?.kind === "rename" && (
        <RenameTemplateDialog
          title={dialog.template.title}
          onClose={() => setDialog(undefined)}
          onRename={(title) => {
            const tpl = dialog.template;
            setDialog(undefined);
            void run("Rename template", (w) =>
              w.upsert({ name: tpl.name, title, content: tpl.content, order: tpl.order, aiSpec: tpl.aiSpec }),
            );
          }}
        />
      )}
      <ConfirmDialog
        open={dialog?.kind === "delete"}
        destructive
        title={t(`${T}.delete-confirm`)}
        confirmLabel={t("common.delete")}
        onClose={() => setDialog(undefined)}
        onConfirm={() => {
          if (dialog?.kind !== "delete") return;
          const name = dialog.template.name;
          setDialog(undefined);
          void run("Delete template", (w) => w.remove(name));
        }}
      >
        {dialog?.kind === "delete" && <p>{dialog.template.title}</p>}
      </ConfirmDialog>
    </SectionFrame>
  );
}
