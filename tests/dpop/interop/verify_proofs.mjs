// Usage: node verify_proofs.mjs <dpop_emit_proofs binary>
// Verifies every proof the binary prints with jose and compares header, claims and thumbprint with what was asked.
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";

const SKIP = 77;

let jose;
try {
  jose = await import("jose");
} catch (error) {
  if (error.code !== "ERR_MODULE_NOT_FOUND") throw error;
  console.log("jose is not installed in tests/dpop/interop (run ./dev setup); skipping");
  process.exit(SKIP);
}

const failures = [];
const check = (condition, what) => {
  if (!condition) failures.push(what);
};

const base64url = (bytes) => Buffer.from(bytes).toString("base64url");
const decodePart = (part) => Buffer.from(part, "base64url");
const sorted = (names) => [...names].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
const asciiUpper = (text) => text.replace(/[a-z]/g, (c) => c.toUpperCase());

const keys = JSON.parse(execFileSync(process.argv[2], { encoding: "utf8" }));
const now = Math.floor(Date.now() / 1000);

for (const key of keys) {
  for (const input of key.proofs) {
    const where = `${key.name} ${input.method} ${input.htu}`;
    const [headerPart, claimsPart, signaturePart] = input.proof.split(".");
    const headerText = decodePart(headerPart).toString("utf8");
    const claimsText = decodePart(claimsPart).toString("utf8");
    const header = JSON.parse(headerText);
    const claims = JSON.parse(claimsText);

    const publicKey = await jose.importJWK(header.jwk, "ES256");
    const verified = await jose.compactVerify(input.proof, publicKey).then(
      (result) => result,
      (error) => {
        failures.push(`${where}: signature refused: ${error.message}`);
        return null;
      },
    );
    if (verified) {
      check(verified.protectedHeader.alg === "ES256", `${where}: alg`);
      check(verified.protectedHeader.typ === "dpop+jwt", `${where}: typ`);
    }
    check(decodePart(signaturePart).length === 64, `${where}: signature is not 64 bytes`);

    // A changed claim must make the same signature fail, or the check above proves nothing.
    const tampered = `${headerPart}.${base64url(Buffer.from(claimsText.replace('"iat":', '"iat":1')))}.${signaturePart}`;
    await jose.compactVerify(tampered, publicKey).then(
      () => failures.push(`${where}: tampered proof verified`),
      () => {},
    );

    check(JSON.stringify(Object.keys(header)) === '["alg","jwk","typ"]', `${where}: header members ${headerText}`);
    check(JSON.stringify(Object.keys(header.jwk)) === '["crv","kty","x","y"]', `${where}: jwk members`);
    check(header.jwk.crv === "P-256" && header.jwk.kty === "EC", `${where}: jwk curve`);
    check(decodePart(header.jwk.x).length === 32 && decodePart(header.jwk.y).length === 32, `${where}: jwk lengths`);
    check(headerText === JSON.stringify(header), `${where}: header is not compact JSON`);
    check(claimsText === JSON.stringify(claims), `${where}: claims are not compact JSON`);
    check(!claimsText.includes("\\/"), `${where}: "/" escaped`);

    const names = Object.keys(claims);
    check(JSON.stringify(names) === JSON.stringify(sorted(names)), `${where}: claims not sorted: ${claimsText}`);
    const expectedNames = sorted([
      "htm",
      "htu",
      "iat",
      "jti",
      ...(input.accessToken !== undefined ? ["ath"] : []),
      ...(input.nonce !== undefined ? ["nonce"] : []),
    ]);
    check(JSON.stringify(names) === JSON.stringify(expectedNames), `${where}: claim names ${names}`);
    check(claims.htm === asciiUpper(input.method), `${where}: htm ${claims.htm}`);
    check(claims.htu === input.htu, `${where}: htu ${claims.htu}`);
    check(Number.isInteger(claims.iat) && Math.abs(claims.iat - now) < 300, `${where}: iat ${claims.iat}`);
    check(/^[A-Za-z0-9_-]{22}$/.test(claims.jti) && decodePart(claims.jti).length === 16, `${where}: jti`);
    if (input.accessToken !== undefined) {
      const ath = createHash("sha256").update(input.accessToken, "utf8").digest("base64url");
      check(claims.ath === ath, `${where}: ath ${claims.ath}, expected ${ath}`);
    }
    if (input.nonce !== undefined) check(claims.nonce === input.nonce, `${where}: nonce`);

    const jkt = await jose.calculateJwkThumbprint(header.jwk, "sha256");
    check(jkt === key.thumbprint, `${where}: thumbprint ${key.thumbprint}, jose ${jkt}`);
  }
  const jtis = new Set(key.proofs.map((p) => JSON.parse(decodePart(p.proof.split(".")[1])).jti));
  check(jtis.size === key.proofs.length, `${key.name}: jti repeated`);
}

if (failures.length > 0) {
  for (const failure of failures) console.error(failure);
  process.exit(1);
}
console.log(`${keys.reduce((n, k) => n + k.proofs.length, 0)} proofs verified by jose`);
