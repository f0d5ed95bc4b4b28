import { describe, expect, it } from "vitest";
import { extractKeys, translationProblems, untranslatedTexts } from "../scripts/check-catalogues";

describe("catalogue key extraction", () => {
  it("finds the literal keys of __ and __n calls, whatever the quotes", () => {
    const source = [
      `const a = __("Sign In");`,
      `__('Don\\'t leave', name); __(\`Discard changes?\`)`,
      `__n("%s doc", '%s docs', count)`,
      `__("Say \\"hi\\"")`,
      `__(dynamicKey); obj.__("not ours"); my__("nor this"); __(\`\${x} items\`)`,
    ].join("\n");
    expect(extractKeys(source).sort()).toEqual(["%s doc", "%s docs", "Discard changes?", "Don't leave", 'Say "hi"', "Sign In"].sort());
  });
});

describe("translated catalogues", () => {
  it("must hold exactly the English keys, each with its placeholders", () => {
    const english = { "%s docs": "%s docs", Today: "Today", "Sign In": "Sign In", "Save %s of %s": "Save %s of %s" };
    const broken = { "%s docs": "documentos", Today: "Hoy", "Save %s of %s": "Guardar %s de %s", Extra: "Extra" };
    expect(translationProblems("es", english, broken)).toEqual([
      'es: "%s docs" must hold 1 "%s", not 0',
      'es: missing key "Sign In"',
      'es: extra key "Extra"',
    ]);
    expect(translationProblems("es", english, { "%s docs": "%s documentos", Today: "Hoy", "Sign In": "Iniciar sesión", "Save %s of %s": "Guardar %s de %s" })).toEqual([]);
  });
});

describe("visible texts past the catalogue", () => {
  const screen = (body: string) => `export const View = () => (\n${body}\n);`;
  it.each([
    ["JSX text", screen(`<Button>\n  Save changes\n</Button>`), ['"Save changes"']],
    ["a literal child", screen(`<Text>{"Loading..."}</Text>`), ['"Loading..."']],
    ["a read-out label", screen(`<YStack aria-label="card" />`), ['"card"']],
    ["a placeholder given as an expression", screen(`<Input placeholder={"Your name"} />`), ['"Your name"']],
    ["a component's label", screen(`<ScreenPlaceholder label="Loading documents..." />`), ['"Loading documents..."']],
    ["a template's written words", screen(`<div aria-label={\`Loading \${name}\`}>{\`\${__("Blank")} \${index + 1}\`}</div>`), ['"Loading"']],
    ["an alert's texts", `Alert.alert("Delete?", __("This cannot be undone."));`, ['"Delete?"']],
    ["texts through the catalogue", screen(`<Button aria-label={__("Close")} title={__n("%s doc", "%s docs", 2)}>{__("Save")}</Button>`), []],
    ["texts without words, ids and styles", screen(`<Text testID="Price.Total" color="$color11" fontSize={12}>{total} € · 3/4 — {"12:30"}</Text>`), []],
  ])("%s", (_, source, found) => {
    expect(untranslatedTexts("screens/View.tsx", source).map((text) => text.replace(/^screens\/View\.tsx:\d+: /, ""))).toEqual(found);
  });

  it("leaves the texts that stay English by design where they are so, and only there", () => {
    const timer = screen(`<Button>Pause</Button>`);
    expect(untranslatedTexts("blocks/media/Timer.tsx", timer)).toEqual([]);
    expect(untranslatedTexts("blocks/media/Poll.tsx", timer)).toEqual(['blocks/media/Poll.tsx:2: "Pause"']);
    expect(untranslatedTexts("blocks/media/Timer.tsx", screen(`<Button>Stop now</Button>`))).toEqual(['blocks/media/Timer.tsx:2: "Stop now"']);
    expect(untranslatedTexts("screens/documentation/ComponentIndex.tsx", screen(`<Text>No components match</Text>`))).toEqual([]);
  });
});
