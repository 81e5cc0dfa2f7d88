// The working copy of one instance setting: edited on screen, saved whole, then re-read. A failed
// save leaves the copy as the administrator typed it.
import { clone, create, equals, type DescMessage, type MessageShape } from "@bufbuild/protobuf";
import { useEffect, useRef, useState } from "react";
import { useInstance, type InstanceSettingKey } from "../../frame/session";
import { reportError, toast } from "../../kit";
import { InstanceSettingSchema } from "../../frame/service/api";

type Case = "generalSetting" | "memoRelatedSetting" | "storageSetting";

export function useSettingDraft<D extends DescMessage>(schema: D, key: InstanceSettingKey, kind: Case, context: string) {
  const instance = useInstance();
  const stored = instance[kind] as unknown as MessageShape<D>;
  const [draft, setDraft] = useState<MessageShape<D>>(() => clone(schema, stored));
  const [saving, setSaving] = useState(false);
  const last = useRef(stored);
  useEffect(() => {
    if (equals(schema, last.current, stored)) return;
    last.current = stored;
    setDraft(clone(schema, stored));
  }, [schema, stored]);

  const changed = !equals(schema, draft, stored);
  const edit = (change: (d: MessageShape<D>) => void) =>
    setDraft((d) => {
      const next = clone(schema, d);
      change(next);
      return next;
    });

  async function save() {
    setSaving(true);
    try {
      const setting = create(InstanceSettingSchema, {
        name: `instance/settings/${key}`,
        value: { case: kind, value: clone(schema, draft) as never },
      });
      await instance.updateSetting(setting);
      await instance.fetchSetting(key);
    } catch (e) {
      reportError(e, toast.error, { context });
    } finally {
      setSaving(false);
    }
  }
  return { draft, edit, changed, saving, save, stored };
}
