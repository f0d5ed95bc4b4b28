#include "platform/bridge/bridge_scripts.hpp"

namespace velkora::platform {

// Calls and answers cross between the two worlds as JSON strings in DOM events, the one thing both worlds
// share. The relay passes them on unread: the native side checks a call's shape and writes the whole answer,
// so no text is parsed or built twice on the way. With each call goes the address of the document the relay
// runs in, read in the relay's own world where the page cannot change it: the native side trusts that, not
// the web view's address, which already names the next page while a navigation is under way.
const char* const kBridgeRelayScript = R"js((() => {
  if (window !== window.top) return;
  const handler = window.webkit.messageHandlers.bridge;
  const documentUrl = String(document.URL);
  document.addEventListener("velkora-invoke", (event) => {
    handler.postMessage({ url: documentUrl, call: String(event.detail) }).then(
      (answer) => document.dispatchEvent(new CustomEvent("velkora-reply", { detail: String(answer) })),
      () => {},
    );
  });
})();)js";

const char* const kBridgePageScript = R"js((() => {
  if (window.__VELKORA_INTERNALS__) return;
  let nextCallId = 1;
  let nextCallbackId = 1;
  const pending = new Map();
  const callbacks = new Map();

  document.addEventListener("velkora-reply", (event) => {
    let answer;
    try {
      answer = JSON.parse(String(event.detail));
    } catch {
      return;
    }
    const call = pending.get(answer && answer.id);
    if (!call) return;
    pending.delete(answer.id);
    if (answer.ok) call.resolve(answer.value);
    else call.reject(answer.error);
  });

  function invoke(cmd, args = {}) {
    return new Promise((resolve, reject) => {
      const id = nextCallId++;
      pending.set(id, { resolve, reject });
      document.dispatchEvent(new CustomEvent("velkora-invoke", { detail: JSON.stringify({ id, cmd, args }) }));
    });
  }

  function transformCallback(callback, once = false) {
    const id = nextCallbackId++;
    callbacks.set(id, (payload) => {
      if (once) callbacks.delete(id);
      if (callback) callback(payload);
    });
    return id;
  }

  function unregisterCallback(id) {
    callbacks.delete(id);
  }

  function runCallback(id, payload) {
    const callback = callbacks.get(id);
    if (callback) callback(payload);
  }

  // Numbered messages from a native operation, delivered in order; an early message waits for those before it,
  // and the end marker closes the channel once everything before it has been delivered.
  class Channel {
    #next = 0;
    #held = new Map();
    #endAt = null;
    #closed = false;
    constructor(onmessage) {
      this.onmessage = onmessage || (() => {});
      this.id = transformCallback((packet) => this.#receive(packet));
    }
    get closed() {
      return this.#closed;
    }
    #receive(packet) {
      if (this.#closed || !packet || typeof packet.index !== "number") return;
      if (packet.end) this.#endAt = packet.index;
      else if (packet.index >= this.#next && !this.#held.has(packet.index)) this.#held.set(packet.index, packet.message);
      while (this.#held.has(this.#next)) {
        const message = this.#held.get(this.#next);
        this.#held.delete(this.#next);
        this.#next += 1;
        this.onmessage(message);
      }
      if (this.#endAt !== null && this.#next >= this.#endAt) {
        this.#closed = true;
        this.#held.clear();
        unregisterCallback(this.id);
      }
    }
    toJSON() {
      return `__CHANNEL__:${this.id}`;
    }
  }

  class Resource {
    #rid;
    constructor(rid) {
      this.#rid = rid;
    }
    get rid() {
      return this.#rid;
    }
    close() {
      return invoke("plugin:resources|close", { rid: this.#rid });
    }
  }

  async function listen(event, handler, target = { kind: "Any" }) {
    const callbackId = transformCallback(handler);
    const eventId = await invoke("plugin:event|listen", { event, target, handler: callbackId });
    return () => {
      unregisterCallback(callbackId);
      return invoke("plugin:event|unlisten", { event, eventId });
    };
  }

  const emit = (event, payload) => invoke("plugin:event|emit", { event, payload });
  const emitTo = (target, event, payload) => invoke("plugin:event|emit_to", { target, event, payload });

  Object.defineProperty(window, "__VELKORA_INTERNALS__", {
    value: Object.freeze({ invoke, transformCallback, unregisterCallback, runCallback, Channel, Resource, listen, emit, emitTo }),
    writable: false,
    configurable: false,
    enumerable: false,
  });
})();)js";

}  // namespace velkora::platform
