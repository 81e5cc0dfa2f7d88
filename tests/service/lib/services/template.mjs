import { connect, pb, protobuf } from "../deps.mjs";
import { randomId } from "../store.mjs";
import { requireUser } from "./session.mjs";

const { ConnectError, Code } = connect;
const { clone, create } = protobuf;

/**
 * The user's template set lives under one revision; every change names the revision it was made
 * against and is refused with Aborted when the revision moved on.
 * @param {import("../store.mjs").Store} store
 */
export function templateService(store) {
  /** @param {any} ctx @param {string} parent */
  const setOf = (ctx, parent) => {
    const user = requireUser(store, ctx.requestHeader);
    if (parent !== user) throw new ConnectError(`user not found: ${parent}`, Code.NotFound);
    return store.templateSet(user);
  };

  /** @param {{revision: number}} set @param {bigint} expected */
  const checkRevision = (set, expected) => {
    if (Number(expected) !== set.revision) {
      throw new ConnectError(`template revision is ${set.revision}, not ${expected}`, Code.Aborted);
    }
  };

  return {
    /** @param {any} req @param {any} ctx */
    listTemplates(req, ctx) {
      const set = setOf(ctx, req.parent);
      return {
        templates: [...set.templates.values()].map((t) => clone(pb.TemplateSchema, t)),
        settings: { hiddenBuiltinIds: set.hiddenBuiltinIds, defaultTemplates: set.defaults },
        revision: BigInt(set.revision),
      };
    },
    /** @param {any} req @param {any} ctx */
    upsertTemplate(req, ctx) {
      const set = setOf(ctx, req.parent);
      checkRevision(set, req.expectedRevision);
      const given = req.template ?? create(pb.TemplateSchema);
      const name = given.name || `${req.parent}/templates/${req.templateId || randomId()}`;
      const old = set.templates.get(name);
      if (given.name && !old) throw new ConnectError(`template not found: ${name}`, Code.NotFound);
      const template = create(pb.TemplateSchema, {
        name,
        title: given.title,
        content: given.content,
        order: given.order,
        aiSpec: given.aiSpec,
        version: (old?.version ?? 0n) + 1n,
      });
      set.templates.set(name, template);
      set.revision += 1;
      return clone(pb.TemplateSchema, template);
    },
    /** @param {any} req @param {any} ctx */
    deleteTemplate(req, ctx) {
      const set = setOf(ctx, req.name.split("/templates/")[0]);
      checkRevision(set, req.expectedRevision);
      if (!set.templates.delete(req.name)) throw new ConnectError(`template not found: ${req.name}`, Code.NotFound);
      const id = req.name.split("/templates/")[1];
      set.defaults = set.defaults.filter((d) => d.templateId !== id && d.templateId !== req.name);
      set.revision += 1;
      return {};
    },
    /** @param {any} req @param {any} ctx */
    updateTemplateSettings(req, ctx) {
      const set = setOf(ctx, req.parent);
      checkRevision(set, req.expectedRevision);
      set.hiddenBuiltinIds = [...(req.settings?.hiddenBuiltinIds ?? [])];
      const wanted = req.settings?.defaultFor;
      if (wanted?.scenario) {
        set.defaults = set.defaults.filter((d) => d.scenario !== wanted.scenario);
        if (wanted.templateId) set.defaults.push(create(pb.DefaultTemplateSchema, wanted));
      }
      set.revision += 1;
      return { hiddenBuiltinIds: set.hiddenBuiltinIds, defaultTemplates: set.defaults };
    },
  };
}
