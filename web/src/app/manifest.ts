import type { MetadataRoute } from "next";
import { PRODUCT, productMessages } from "@/settings/product";

export const dynamic = "force-static";

const iconSizes = [192, 180, 152, 120, 76];

export default function manifest(): MetadataRoute.Manifest {
  return {
    name: PRODUCT.name,
    short_name: PRODUCT.name,
    description: productMessages.description,
    lang: "en",
    display: "browser",
    start_url: "/?utm_source=homescreen",
    icons: iconSizes.map((size) => ({ src: `/icons/icon-${size}.png`, sizes: `${size}x${size}`, type: "image/png" })),
    theme_color: "#ffffff",
    background_color: "#ffffff",
    related_applications: [],
    prefer_related_applications: false,
  };
}
