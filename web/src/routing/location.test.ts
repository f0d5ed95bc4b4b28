import { describe, expect, it } from "vitest";
import { routePathname } from "./location";

describe("routePathname", () => {
  it.each([
    ["/index.html", "/"],
    ["/", "/"],
    ["/library/index.html", "/library/"],
    ["/library/", "/library/"],
    ["/doc/desktop-route/index.html", "/doc/desktop-route/"],
    ["/doc/index.html.bak", "/doc/index.html.bak"],
    ["/my-index.html", "/my-index.html"],
  ])("reads %s as the route %s", (pathname, route) => {
    expect(routePathname(pathname)).toBe(route);
  });
});
