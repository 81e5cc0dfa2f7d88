// @vitest-environment jsdom
// The member section, signed in as an administrator of the service double over loopback; and the
// double refusing member changes to anyone else.
import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { testUsers } from "../../../../../tests/service/harness.mjs";
import { User_Role as Role, type User } from "../../../frame/service/api";
import { adminService, renderSetting, root, signInAlice, type SignedInPage } from "../../testing/signed-in";
import { memberMask } from "./MemberDialog";

let page: SignedInPage;
const service = adminService();

async function openMembers(user = root) {
  await signInAlice(service, user);
  page = await renderSetting("member");
  return (await import("../../../frame/service/session/clients")).userServiceClient;
}

/** The table row whose first cell is the user name (the nickname cell repeats it). */
const row = (username: string) =>
  waitFor(() => {
    const found = screen.getAllByRole("row").find((r) => r.querySelector("td")?.textContent?.startsWith(username));
    if (!found) throw new Error(`no row for ${username}`);
    return found;
  });
const act_ = (name: string) => act(async () => void fireEvent.click(screen.getByRole("menuitem", { name })));

describe("member mask", () => {
  const user = { username: "bob", role: Role.USER } as User;
  it.each([
    [{ username: "bob", password: "", role: Role.USER }, []],
    [{ username: "bobby", password: "", role: Role.USER }, ["username"]],
    [{ username: "bob", password: "new", role: Role.ADMIN }, ["password", "role"]],
  ])("%j → %j", (edit, paths) => expect(memberMask(user, edit)).toEqual(paths));
});

describe("member section", () => {
  it("lists every user; the caller's row has no actions", async () => {
    await openMembers();
    expect(within(await row("root")).getByText("Yourself")).toBeTruthy();
    expect(within(await row("alice")).getByRole("button", { name: "Actions for alice" })).toBeTruthy();
  });

  it("creates a user, and asks for both name and password first", async () => {
    const users = await openMembers();
    fireEvent.click(await screen.findByRole("button", { name: "Create Member" }));
    const dialog = screen.getByRole("dialog");
    fireEvent.change(within(dialog).getByLabelText("Username"), { target: { value: "carol" } });
    await act(async () => void fireEvent.click(within(dialog).getByRole("button", { name: "Save" })));
    expect(await screen.findByText("Username and password cannot be empty")).toBeTruthy();
    fireEvent.change(within(dialog).getByLabelText("Password"), { target: { value: "carol-pass" } });
    fireEvent.change(within(dialog).getByLabelText("Role"), { target: { value: String(Role.ADMIN) } });
    await act(async () => void fireEvent.click(within(dialog).getByRole("button", { name: "Save" })));
    await row("carol");
    const { users: list } = await users.listUsers({});
    expect(list.find((u) => u.username === "carol")?.role).toBe(Role.ADMIN);
    expect(await service.signIn("carol", "carol-pass")).toBeTruthy();
  });

  it("an edit without a typed password keeps the password", async () => {
    await openMembers();
    fireEvent.click(within(await row("alice")).getByRole("button", { name: "Actions for alice" }));
    await act_("Edit Member");
    const dialog = screen.getByRole("dialog");
    fireEvent.change(within(dialog).getByLabelText("Username"), { target: { value: "alicia" } });
    await act(async () => void fireEvent.click(within(dialog).getByRole("button", { name: "Save" })));
    await row("alicia");
    expect(await service.signIn("alicia", testUsers.alice.password)).toBeTruthy();
  });

  it("archives after confirming, then deletes the user and its cached record", async () => {
    const users = await openMembers();
    const { userKeys } = await import("../../../frame/session");
    fireEvent.click(within(await row("bob")).getByRole("button", { name: "Actions for bob" }));
    await act_("Archive");
    expect(screen.getByText("Are you sure you want to archive bob?")).toBeTruthy();
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Confirm" })));
    expect(await screen.findByText("bob (Archived)")).toBeTruthy();
    fireEvent.click(within(await row("bob")).getByRole("button", { name: "Actions for bob" }));
    page.client.setQueryData(userKeys.detail(testUsers.bob.name), { name: testUsers.bob.name });
    await act_("Delete Member");
    expect(screen.getByText("THIS ACTION IS IRREVERSIBLE")).toBeTruthy();
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Confirm" })));
    await waitFor(() => expect(screen.queryByText("bob (Archived)")).toBeNull());
    expect((await users.listUsers({})).users.map((u) => u.username)).not.toContain("bob");
    expect(page.client.getQueryData(userKeys.detail(testUsers.bob.name))).toBeUndefined();
  });
});

describe("the double", () => {
  it("refuses member calls from a non-administrator, and makes only ordinary users for them", async () => {
    await signInAlice(service, testUsers.alice);
    const { userServiceClient } = await import("../../../frame/service/session/clients");
    const { create } = await import("@bufbuild/protobuf");
    const { FieldMaskSchema } = await import("@bufbuild/protobuf/wkt");
    const mask = create(FieldMaskSchema, { paths: ["role"] });
    for (const call of [
      () => userServiceClient.listUsers({}),
      () => userServiceClient.deleteUser({ name: testUsers.bob.name }),
      () => userServiceClient.updateUser({ user: { name: testUsers.bob.name, role: Role.ADMIN }, updateMask: mask }),
      () => userServiceClient.updateUser({ user: { name: testUsers.alice.name, role: Role.ADMIN }, updateMask: mask }),
    ]) {
      await expect(call()).rejects.toThrow();
    }
    const made = await userServiceClient.createUser({ user: { username: "mallory", password: "x", role: Role.ADMIN } });
    expect(made.role).toBe(Role.USER);
  });
});
