import { fireEvent, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge } from "../../../tests/support/fakeBridge";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";
import { resolveHref } from "@/routing/href";
import { buildDocCommentsHref } from "@/documents/pages/docAddress";
import { CommentsPanel } from "./CommentsPanel";

const viewer = { __typename: "User", id: "u1", name: "Ada Lovelace", username: "ada", avatar: null };
const author = { __typename: "User", id: "u2", name: "Mira Okafor", username: "mira", avatar: null };
const comment = (id: string, content: string, user = author) => ({ __typename: "Comment", id, userId: user.id, docId: "d1", content, created: "2026-01-10T10:00:00Z", user });
const page = (comments: ReturnType<typeof comment>[]) => ({
  node: { __typename: "Doc", id: "d1", comments: { __typename: "CommentConnection", nodes: comments, pageInfo: { __typename: "PageInfo", hasPreviousPage: false, hasNextPage: false } } },
});

const redirect = buildDocCommentsHref({ userId: "mira", slug: "tides", pagePath: ["safety", "flats"] });
const panel = <CommentsPanel docId="d1" redirect={redirect} presentation="docked" onClose={() => undefined} />;
const shownComments = () => screen.queryAllByTestId(/^DocCommentsScreen\.CommentItem:/).map((item) => item.getAttribute("data-testid")!.split(":")[1]);
const field = () => screen.getByTestId("CommentForm.Input.Content") as HTMLTextAreaElement;

beforeEach(() => installFakeBridge());

describe("the comments panel", () => {
  it("signed out, shows the comments and a sign-in that comes back to this comments address and page", async () => {
    renderShell(panel, { script: { DocCommentsList: () => page([comment("c1", "Lovely")]) } });
    await waitFor(() => expect(shownComments()).toEqual(["c1"]));
    const link = screen.getByTestId("CommentForm.SignIn").closest("a")!;
    const target = new URL(link.getAttribute("href")!, "app://localhost");
    expect(target.pathname).toBe("/signin");
    expect(target.searchParams.get("redirect")).toBe(resolveHref(redirect));
    expect(new URL(target.searchParams.get("redirect")!, "app://localhost").searchParams.get("pagePath")).toBe("safety/flats");
  });

  it("offers no send button for blanks, and posts the trimmed text at once", async () => {
    const sent: unknown[] = [];
    renderShell(panel, {
      signedIn: true,
      script: {
        ViewerIdentity: () => ({ viewer }),
        DocCommentsList: () => page([]),
        CreateComment: (variables) => {
          sent.push(variables);
          return { createComment: [comment("c9", "Thanks!", viewer)] };
        },
      },
    });
    expect(await screen.findByText("No comments yet")).toBeTruthy();
    fireEvent.change(field(), { target: { value: "   " } });
    expect(screen.queryByTestId("CommentForm.Button.Send")).toBeNull();
    fireEvent.change(field(), { target: { value: "  Thanks!  " } });
    fireEvent.click(screen.getByTestId("CommentForm.Button.Send"));
    expect(shownComments()).toEqual([expect.stringMatching(/-optimistic$/)]);
    await waitFor(() => expect(shownComments()).toEqual(["c9"]));
    expect(sent).toEqual([{ input: [{ docId: "d1", content: "Thanks!" }] }]);
    await waitFor(() => expect(field().value).toBe(""));
  });

  it("keeps the typed text and takes the optimistic comment back when posting fails", async () => {
    renderShell(panel, {
      signedIn: true,
      script: {
        ViewerIdentity: () => ({ viewer }),
        DocCommentsList: () => page([comment("c1", "Lovely")]),
        CreateComment: () => {
          throw new Error("Not allowed");
        },
      },
    });
    await waitFor(() => expect(shownComments()).toEqual(["c1"]));
    fireEvent.change(field(), { target: { value: "Will this stay?" } });
    fireEvent.click(screen.getByTestId("CommentForm.Button.Send"));
    // Shown at once, before the service has answered.
    expect(shownComments()).toEqual(["c1", expect.stringMatching(/-optimistic$/)]);
    await waitFor(() => expect(shownComments()).toEqual(["c1"]));
    expect(field().value).toBe("Will this stay?");
  });
});
