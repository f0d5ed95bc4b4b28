import { fireEvent, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { installFakeBridge } from "../../../tests/support/fakeBridge";
import { useDocActions, type ActionDoc } from "./rowActions";
import { renderShell } from "@/app-shell/layout/testing/shellHarness";

function DocActions({ doc }: { doc: ActionDoc }) {
  const { getDocActionButtons } = useDocActions();
  return (
    <>
      {getDocActionButtons(doc).map((action) => (
        <button key={action.key} type="button" data-testid={`Action:${action.key}`} onClick={action.onPress}>
          {String(action.title)}
        </button>
      ))}
    </>
  );
}

const deleted = { deleteDoc: [{ __typename: "Doc", id: "d1" }] };

beforeEach(() => installFakeBridge());

describe("document row actions", () => {
  it.each([
    ["a reader", {}, ["Open doc"]],
    ["an editor", { viewerCanEdit: true }, ["Open doc", "Edit doc"]],
    ["a manager", { viewerCanEdit: true, viewerCanManage: true }, ["Open doc", "Edit doc", "View responses", "Delete doc"]],
  ])("for %s: %j", (_name, rights, titles) => {
    renderShell(<DocActions doc={{ id: "d1", ...rights }} />);
    expect(screen.getAllByRole("button").map((button) => button.textContent)).toEqual(titles);
  });

  it("deletes only after the question, then says so", async () => {
    const inputs: unknown[] = [];
    renderShell(<DocActions doc={{ id: "d1", viewerCanManage: true }} />, {
      script: {
        DeleteDoc: (variables) => {
          inputs.push(variables.input);
          return deleted;
        },
      },
    });
    fireEvent.click(screen.getByTestId("Action:delete"));
    expect(await screen.findByText("Are you sure you want to delete this doc? This action cannot be undone.")).toBeTruthy();
    expect(inputs).toEqual([]);
    fireEvent.click(screen.getByTestId("Alert.Button.Confirm"));
    await waitFor(() => expect(screen.getByTestId("ToastRoot.Title").textContent).toBe("Doc deleted"));
    expect(inputs).toEqual([[{ id: "d1" }]]);
  });
});
