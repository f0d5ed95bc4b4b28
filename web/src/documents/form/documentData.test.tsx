import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { EMPTY_DATA_SET, type DataSet } from "./dataSet";
import { DocumentFormStateProvider, FORM_STATE_OUTSIDE_PROVIDER, useDocumentData, useDocumentFormState, useRegisterDocumentData } from "./DocumentFormState";

const sales: DataSet = { ...EMPTY_DATA_SET, rows: [{ label: "A", value: 1 }], columns: ["label", "value"], status: "ready" };

function Producer({ name }: { name: string }) {
  useRegisterDocumentData(name, sales);
  return null;
}

function Reader({ name }: { name?: string }) {
  const data = useDocumentData(name);
  return <span data-testid={`data:${name}`}>{`${data.status}:${data.rows.length}`}</span>;
}

describe("document data", () => {
  it("reads a registered data set, and reports a missing one", () => {
    const view = render(
      <DocumentFormStateProvider>
        <Producer name="Sales" />
        <Reader name="Sales" />
        <Reader name="Other" />
        <Reader />
      </DocumentFormStateProvider>,
    );
    expect(screen.getByTestId("data:Sales").textContent).toBe("ready:1");
    expect(screen.getByTestId("data:Other").textContent).toBe("missing:0");
    expect(screen.getByTestId("data:undefined").textContent).toBe("missing:0");
    view.rerender(
      <DocumentFormStateProvider>
        <Reader name="Sales" />
      </DocumentFormStateProvider>,
    );
    expect(screen.getByTestId("data:Sales").textContent).toBe("missing:0");
  });

  it("fails outside a form state", () => {
    function Outside() {
      useDocumentFormState();
      return null;
    }
    expect(() => render(<Outside />)).toThrow(FORM_STATE_OUTSIDE_PROVIDER);
  });
});
