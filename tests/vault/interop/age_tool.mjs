// The independent side of the vault's age interoperability tests (run by tests/vault/interop_test.cpp):
//   encrypt <passphrase> <logN> <in> <out>   age-encryption, scrypt recipient
//   decrypt <passphrase> <in> <out>          age-encryption
//   export-kit <dir>                         the cctv-age scrypt and STREAM vectors, zlib layer removed
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { inflateSync } from "node:zlib";

const [command, ...args] = process.argv.slice(2);

async function main() {
  if (command === "encrypt") {
    const { Encrypter } = await import("age-encryption");
    const [passphrase, logN, input, output] = args;
    const encrypter = new Encrypter();
    encrypter.setPassphrase(passphrase);
    encrypter.setScryptWorkFactor(Number(logN));
    writeFileSync(output, await encrypter.encrypt(readFileSync(input)));
  } else if (command === "decrypt") {
    const { Decrypter } = await import("age-encryption");
    const [passphrase, input, output] = args;
    const decrypter = new Decrypter();
    decrypter.addPassphrase(passphrase);
    writeFileSync(output, await decrypter.decrypt(readFileSync(input)));
  } else if (command === "export-kit") {
    const module = await import("cctv-age");
    const kit = module.default ?? module;
    const [dir] = args;
    for (const [name, vector] of Object.entries(kit)) {
      if (!name.startsWith("scrypt") && !name.startsWith("stream_")) continue;
      const bytes = Buffer.from(vector);
      const split = bytes.indexOf("\n\n");
      const lines = bytes.subarray(0, split).toString().split("\n");
      let body = bytes.subarray(split + 2);
      if (lines.includes("compressed: zlib")) body = inflateSync(body);
      const header = lines.filter((line) => !line.startsWith("compressed: ")).join("\n");
      writeFileSync(join(dir, name), Buffer.concat([Buffer.from(header + "\n\n"), body]));
    }
  } else {
    throw new Error(`unknown command ${command}`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
