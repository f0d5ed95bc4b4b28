import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { describe, expect, it, vi } from "vitest";
import { NextTamaguiProvider } from "@/theme/NextTamaguiProvider";
import BoardForm from "./board";
import BookingForm from "./booking/BookingForm";
import CalendarForm from "./calendar";
import { priceTierChoices } from "./payment";

const inTheme = (node: ReactNode) => render(<NextTamaguiProvider>{node}</NextTamaguiProvider>);
const lastPatch = (onChange: ReturnType<typeof vi.fn>) => onChange.mock.calls.at(-1)![0] as Record<string, unknown>;

describe("the price tiers of a payment's form", () => {
  it.each([
    ["USD", 1, "0.99 USD"],
    ["USD", 10, "9.99 USD"],
    ["JPY", 1, "100 JPY"],
    ["XYZ", 1, "0.99 XYZ"],
  ])("in %s tier %i reads %j", (currency, index, label) => {
    expect(priceTierChoices(currency)[index]!.label).toBe(label);
  });

  it("starts with the free tier, written as the empty choice", () => {
    expect(priceTierChoices("EUR")[0]).toEqual({ value: "", label: "Free" });
    expect(priceTierChoices("EUR")).toHaveLength(26);
  });
});

describe("a booking's form", () => {
  it("offers a stored duration among the choices and writes the schedule it edits", () => {
    const onChange = vi.fn();
    inTheme(<BookingForm duration={50} schedule={{ weekly: [{ day: "monday", windows: [["09:00", "12:00"], ["13:00", "17:00"]] }] }} onChange={onChange} />);
    const duration = screen.getByTestId("BookingForm.Select.Duration") as HTMLSelectElement;
    expect([...duration.options].map((option) => option.text)).toEqual(["15 min", "30 min", "45 min", "50 min", "60 min", "75 min", "90 min", "120 min"]);
    fireEvent.click(screen.getByTestId("ScheduleEditor.AddWindow.0"));
    expect(lastPatch(onChange).schedule).toEqual({ weekly: [{ day: "monday", windows: [["09:00", "12:00"], ["13:00", "17:00"], ["17:15", "17:30"]] }], blackoutDates: [], bufferMinutes: 0, leadMinutes: 0 });
    fireEvent.change(screen.getByTestId("ScheduleEditor.Window.0.1.Start"), { target: { value: "12:15" } });
    expect((lastPatch(onChange).schedule as { weekly: unknown[] }).weekly[0]).toEqual({ day: "monday", windows: [["09:00", "12:00"], ["12:15", "17:00"]] });
  });

  it("keeps a typed comma in the blackout field and writes the dates", () => {
    const onChange = vi.fn();
    inTheme(<BookingForm onChange={onChange} />);
    const field = screen.getByTestId("ScheduleEditor.Input.BlackoutDates") as HTMLInputElement;
    fireEvent.focus(field);
    fireEvent.change(field, { target: { value: "2026-12-25, ,2026-12-26 ," } });
    expect(field.value).toBe("2026-12-25, ,2026-12-26 ,");
    expect((lastPatch(onChange).schedule as { blackoutDates: string[] }).blackoutDates).toEqual(["2026-12-25", "2026-12-26"]);
  });

  it("disables Add day once all seven days are there", () => {
    const days = ["monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"].map((day) => ({ day, windows: [] }));
    inTheme(<BookingForm schedule={{ weekly: days }} onChange={vi.fn()} />);
    expect((screen.getByTestId("ScheduleEditor.AddDay") as HTMLButtonElement).disabled).toBe(true);
    expect(within(screen.getByTestId("ScheduleEditor.Select.LeadMinutes")).getByText("2 days")).toBeTruthy();
  });
});

describe("a board's form", () => {
  const columns = [
    { id: "todo", title: "To do" },
    { id: "done", title: "Done" },
  ];

  it("adds a column with a fresh id and moves columns", () => {
    const onChange = vi.fn();
    inTheme(<BoardForm columns={columns} onChange={onChange} />);
    fireEvent.click(screen.getByTestId("BoardForm.AddColumn"));
    const added = lastPatch(onChange).columns as { id: string; title: string }[];
    expect(added.slice(0, 2)).toEqual(columns);
    expect(added[2]).toEqual({ id: expect.stringMatching(/^[0-9A-HJKMNP-TV-Z]{26}$/), title: "New column" });
    fireEvent.click(screen.getByTestId("BoardForm.Column.1.MoveLeft"));
    expect(lastPatch(onChange).columns).toEqual([columns[1], columns[0]]);
    expect((screen.getByTestId("BoardForm.Column.0.MoveLeft") as HTMLButtonElement).disabled).toBe(true);
  });

  it("removes a column that holds cards by moving its cards to the first column", () => {
    const onChange = vi.fn();
    inTheme(<BoardForm columns={columns} items={[{ id: "c1", title: "Plan", description: "", columnId: "done" }]} onChange={onChange} />);
    expect(within(screen.getByTestId("BoardForm.Column.1")).getByText("Removing this column moves its cards to the first column.")).toBeTruthy();
    fireEvent.click(screen.getByTestId("BoardForm.Column.1.Remove"));
    expect(lastPatch(onChange)).toEqual({ columns: [columns[0]], items: [{ id: "c1", title: "Plan", description: "", columnId: columns[0]!.id }] });
  });

  it("offers no 51st column and no removal of the last one", () => {
    const many = Array.from({ length: 50 }, (_, index) => ({ id: `c${index}`, title: `Column ${index}` }));
    const { unmount } = inTheme(<BoardForm columns={many} onChange={vi.fn()} />);
    expect((screen.getByTestId("BoardForm.AddColumn") as HTMLButtonElement).disabled).toBe(true);
    unmount();
    inTheme(<BoardForm columns={[columns[0]]} onChange={vi.fn()} />);
    expect((screen.getByTestId("BoardForm.Column.0.Remove") as HTMLButtonElement).disabled).toBe(true);
  });

  it("shows the board's own check of what was written", () => {
    inTheme(<BoardForm columns={[{ id: "todo", title: " " }]} onChange={vi.fn()} />);
    expect(screen.getByTestId("BoardForm.Error").textContent).toBe("Invalid column title");
  });

  it("adds an initial card through the card dialog and deletes it", async () => {
    const onChange = vi.fn();
    const view = inTheme(<BoardForm columns={columns} onChange={onChange} />);
    fireEvent.click(screen.getByTestId("BoardForm.Column.1.AddCard"));
    const title = await screen.findByTestId("Board.Editor.Title");
    fireEvent.change(title.querySelector("input") ?? title, { target: { value: "Ship it" } });
    fireEvent.click(screen.getByTestId("Board.Editor.Save"));
    await waitFor(() => expect(onChange).toHaveBeenCalled());
    const [card] = lastPatch(onChange).items as { id: string; title: string; columnId: string }[];
    expect(card).toMatchObject({ title: "Ship it", columnId: "done", description: "" });
    view.rerender(
      <NextTamaguiProvider>
        <BoardForm columns={columns} items={[card]} onChange={onChange} />
      </NextTamaguiProvider>,
    );
    fireEvent.click(screen.getByTestId(`BoardForm.Card.${card!.id}.Delete`));
    expect(lastPatch(onChange).items).toEqual([]);
  });
});

describe("a calendar's form", () => {
  const event = (id: string, title: string, start: string) => ({ id, title, allDay: true, start, end: `${start.slice(0, 8)}${String(Number(start.slice(8)) + 1).padStart(2, "0")}` });

  it("selects the first event's day and lists the events of that day", () => {
    inTheme(<CalendarForm timezone="UTC" events={[event("b", "Second", "2027-03-09"), event("a", "First", "2027-03-04")]} onChange={vi.fn()} />);
    expect(screen.getByTestId("CalendarForm.ListHeading").textContent).toBe("Thursday, March 4");
    expect(screen.getByTestId("CalendarForm.Event.1").textContent).toContain("First");
    expect(screen.queryByTestId("CalendarForm.Event.0")).toBeNull();
    fireEvent.click(screen.getByTestId("CalendarForm.View.agenda"));
    expect(screen.getByTestId("CalendarForm.ListHeading").textContent).toBe("Events this month");
    expect(screen.getByTestId("CalendarForm.Event.0")).toBeTruthy();
  });

  it("gives an edited event a new id when another event has its id", async () => {
    const onChange = vi.fn();
    inTheme(<CalendarForm timezone="UTC" events={[event("same", "One", "2027-03-04"), event("same", "Two", "2027-03-04")]} onChange={onChange} />);
    fireEvent.click(screen.getByTestId("CalendarForm.Event.1.Edit"));
    fireEvent.click(await screen.findByTestId("CalendarEvent.Save"));
    await waitFor(() => expect(onChange).toHaveBeenCalled());
    const [first, second] = lastPatch(onChange).events as { id: string; title: string }[];
    expect(first).toMatchObject({ id: "same", title: "One" });
    expect(second!.title).toBe("Two");
    expect(second!.id).toMatch(/^[0-9A-HJKMNP-TV-Z]{26}$/);
  });

  it("deletes an event after asking", async () => {
    const onChange = vi.fn();
    inTheme(<CalendarForm timezone="UTC" events={[event("a", "Dinner", "2027-03-04")]} onChange={onChange} />);
    fireEvent.click(screen.getByTestId("CalendarForm.Event.0.Delete"));
    fireEvent.click(await screen.findByTestId("CalendarForm.ConfirmDelete"));
    expect(lastPatch(onChange)).toEqual({ events: [] });
  });
});
