import { describe, expect, it } from "vitest";
import { extractKeys } from "../scripts/check-catalogues";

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
