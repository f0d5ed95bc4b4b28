import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { startFileStore, type FileStore } from "@/data/testing/fileStore";
import { AVATAR_OWNER_MISSING, AvatarInput, type AvatarInputProps } from "./AvatarInput";
import { stubObjectUrls } from "../../../tests/support/objectUrls";

let store: FileStore;

beforeAll(async () => {
  store = await startFileStore();
  stubObjectUrls("blob:chosen");
});
afterAll(async () => {
  vi.unstubAllGlobals();
  await store.close();
});

const PICTURE = { __typename: "Artwork", id: "up_1.png", kind: "UPLOAD", presetKey: null, original: null, uri: "https://img.test/old.png", thumbnail: null, mimeType: "image/png", size: 3, width: null, height: null };
const user = { id: "u1", name: "Ada Lovelace", username: "ada", avatar: null };

function renderInput(props: AvatarInputProps) {
  const sent: Record<string, unknown[]> = { UpdateUser: [], UpdateDoc: [] };
  const answer = (name: "UpdateUser" | "UpdateDoc", field: string, typename: string) => (variables: Record<string, unknown>) => {
    sent[name].push(variables.input);
    const [input] = variables.input as { id: string }[];
    return { [field]: [{ __typename: typename, id: input.id }] };
  };
  renderShell(<AvatarInput {...props} />, {
    signedIn: true,
    script: {
      CreateSignedUrl: () => ({ createSignedUrl: { __typename: "SignedUrl", signedUrl: `${store.origin}/uploads/up_9.png?sig=1`, key: "up_9.png", extension: "png", name: "up_9.png" } }),
      UpdateUser: answer("UpdateUser", "updateUser", "User"),
      UpdateDoc: answer("UpdateDoc", "updateDoc", "Doc"),
    },
  });
  return sent;
}

async function openMenu() {
  const trigger = screen.getByTestId("AvatarInput.Button.Trigger");
  fireEvent.pointerDown(trigger, { button: 0, pointerType: "mouse" });
  fireEvent.click(trigger);
  await screen.findByTestId("AvatarInput.Item.ChoosePhoto");
}

async function choosePicture() {
  await openMenu();
  const chooser = screen.getByTestId("MediaInput.Item.ChooseImage") as HTMLInputElement;
  const click = vi.spyOn(chooser, "click");
  fireEvent.click(screen.getByTestId("AvatarInput.Item.ChoosePhoto"));
  expect(click).toHaveBeenCalledTimes(1);
  await act(async () => {
    fireEvent.change(chooser, { target: { files: [new File([new Uint8Array([1, 2, 3])], "me.png", { type: "image/png" })] } });
  });
}

describe("AvatarInput", { timeout: 120_000 }, () => {
  it("uploads the chosen picture, shows it at once, saves it on the user and reports it with its address", async () => {
    const onCreateSuccess = vi.fn();
    const sent = renderInput({ user, onCreateSuccess });
    await choosePicture();
    expect(screen.getByTestId("AvatarInput.Preview").querySelector("img")?.getAttribute("src")).toBe("blob:chosen");
    await waitFor(() => expect(onCreateSuccess).toHaveBeenCalled());
    const avatar = { id: "up_9.png", kind: "UPLOAD", mimeType: "image/png", width: undefined, height: undefined, size: 3 };
    expect(sent.UpdateUser).toEqual([[{ id: "u1", avatar }]]);
    expect(sent.UpdateDoc).toEqual([]);
    expect(onCreateSuccess).toHaveBeenCalledWith({ ...avatar, uri: `${store.origin}/uploads/up_9.png` });
  });

  it("refuses to save without a doc or a user, and says why", async () => {
    const onCreateSuccess = vi.fn();
    renderInput({ onCreateSuccess });
    await choosePicture();
    expect((await screen.findByTestId("AvatarInput.Error")).textContent).toBe(AVATAR_OWNER_MISSING);
    expect(onCreateSuccess).not.toHaveBeenCalled();
  });

  it("in form mode hands the picture over and deletes it without saving anything", async () => {
    const onCreateSuccess = vi.fn();
    const onDeleteSuccess = vi.fn();
    const sent = renderInput({ user: { ...user, avatar: PICTURE }, disableCreate: true, onCreateSuccess, onDeleteSuccess });
    await choosePicture();
    await waitFor(() => expect(onCreateSuccess).toHaveBeenCalledWith(expect.objectContaining({ id: "up_9.png", kind: "UPLOAD" })));
    await openMenu();
    fireEvent.click(screen.getByTestId("AvatarInput.Item.DeletePhoto"));
    await waitFor(() => expect(onDeleteSuccess).toHaveBeenCalledTimes(1));
    expect(sent).toEqual({ UpdateUser: [], UpdateDoc: [] });
    expect(screen.getByTestId("AvatarInput.Preview").querySelector("img")).toBeNull();
  });

  it("offers Delete Photo only with a picture, and deleting a doc's avatar saves null on the doc", async () => {
    const onDeleteSuccess = vi.fn();
    const sent = renderInput({ doc: { id: "d1", avatar: PICTURE }, onDeleteSuccess });
    expect(screen.getByTestId("AvatarInput.Preview").querySelector("img")?.getAttribute("src")).toBe(PICTURE.uri);
    await openMenu();
    fireEvent.click(screen.getByTestId("AvatarInput.Item.DeletePhoto"));
    await waitFor(() => expect(onDeleteSuccess).toHaveBeenCalledTimes(1));
    expect(sent.UpdateDoc).toEqual([[{ id: "d1", avatar: null }]]);
    expect(screen.getByTestId("AvatarInput.Preview").querySelector("img")).toBeNull();
    await openMenu();
    expect(screen.queryByTestId("AvatarInput.Item.DeletePhoto")).toBeNull();
  });
});
