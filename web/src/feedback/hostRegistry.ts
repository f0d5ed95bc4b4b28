// The global message surfaces act on the most recently mounted host, so a host in a test or a nested tree wins.
export interface HostRegistry<T> {
  mount(host: T): () => void;
  current(): T | undefined;
}

export function createHostRegistry<T>(): HostRegistry<T> {
  const hosts: T[] = [];
  return {
    mount(host) {
      hosts.push(host);
      return () => {
        const index = hosts.lastIndexOf(host);
        if (index >= 0) hosts.splice(index, 1);
      };
    },
    current: () => hosts.at(-1),
  };
}
