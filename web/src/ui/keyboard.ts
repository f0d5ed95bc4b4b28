import { KeyboardController } from "@/desktop/substitutes/keyboard";

/** Dismisses the on-screen keyboard before an overlay opens or closes (the phone forms need it). */
export function dismissKeyboard(): void {
  void KeyboardController.dismiss();
}
