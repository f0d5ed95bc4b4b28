import { describe, expect, it } from "vitest";
import { extractKeys, translationProblems } from "../scripts/check-catalogues";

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
