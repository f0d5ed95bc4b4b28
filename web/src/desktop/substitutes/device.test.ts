import { describe, expect, it } from "vitest";
import * as device from "./device";
import * as localization from "./localization";
import * as files from "./files";

describe("device and locale substitutes", () => {
  it("reports the desktop's facts", async () => {
    expect({
      applicationName: device.applicationName,
      deviceType: device.deviceType,
      deviceName: device.deviceName,
      modelName: device.modelName,
      osName: device.osName,
      isDevice: device.isDevice,
      supportedCpuArchitectures: device.supportedCpuArchitectures,
      Paths: files.Paths,
    }).toEqual({
      applicationName: "Velkora",
      deviceType: "desktop",
      deviceName: "Web",
      modelName: "Web",
      osName: "Web",
      isDevice: false,
      supportedCpuArchitectures: [],
      Paths: { cache: "/tmp/", document: "/tmp/" },
    });
    for (const name of ["applicationId", "brand", "designName", "manufacturer", "modelId", "nativeApplicationVersion", "nativeBuildVersion", "osVersion", "platformApiLevel", "productName", "totalMemory"] as const) {
      expect(device[name]).toBeNull();
    }
    expect(localization.getLocales()).toEqual([{ languageCode: "en", languageTag: "en-US", regionCode: "US" }]);
    expect(localization.getCalendars()).toEqual([]);
    expect(await device.getDeviceTypeAsync()).toBe("desktop");
    expect(await device.getUptimeAsync()).toBe(0);
    expect(await device.getCarrierNameAsync()).toBeNull();
    expect(await device.getNetworkStateAsync()).toEqual({ isConnected: true, isInternetReachable: true, type: "UNKNOWN" });
  });
});
