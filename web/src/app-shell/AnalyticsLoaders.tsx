"use client";

import Script from "next/script";
import { useEffect } from "react";
import { ProductSettings } from "@/settings/productSettings";
import { COOKIE_CONSENT_CHANGED_EVENT, COOKIE_CONSENT_KEY, cookieConsentGiven, updateLoadedAnalytics } from "./consent";

// An identifier inside an inline script, safe against closing the script element.
const scriptValue = (value: string) => JSON.stringify(value).replace(/</g, "\\u003c");

// Storage that cannot be read holds no decision: undecided, as `cookieConsentGiven` reads it.
const storedConsentState = `var consent = null;
try { consent = window.localStorage.getItem(${scriptValue(COOKIE_CONSENT_KEY)}); } catch (error) {}
var state = consent === "no" ? "denied" : "granted";`;

export function googleAnalyticsScript(measurementId: string): string {
  return `window.dataLayer = window.dataLayer || [];
function gtag() { window.dataLayer.push(arguments); }
window.gtag = gtag;
${storedConsentState}
gtag("consent", "default", { ad_personalization: state, ad_storage: state, ad_user_data: state, analytics_storage: state });
gtag("js", new Date());
gtag("config", ${scriptValue(measurementId)});`;
}

export function microsoftClarityScript(projectId: string): string {
  return `(function (c, l, a, r, i) {
  c[a] = c[a] || function () { (c[a].q = c[a].q || []).push(arguments); };
  var t = l.createElement(r); t.async = 1; t.src = "https://www.clarity.ms/tag/" + encodeURIComponent(i);
  var y = l.getElementsByTagName(r)[0]; y.parentNode.insertBefore(t, y);
})(window, document, "clarity", "script", ${scriptValue(projectId)});
${storedConsentState}
window.clarity("consentv2", { ad_Storage: state, analytics_Storage: state });`;
}

export interface AnalyticsLoadersProps {
  googleAnalyticsMeasurementId?: string;
  microsoftClarityProjectId?: string;
}

/**
 * The analytics tags, each only when its identifier is set. The desktop build's identifiers are empty, so no
 * remote script runs in the window that holds the native bridge.
 */
export function AnalyticsLoaders({
  googleAnalyticsMeasurementId = ProductSettings.analytics.googleAnalyticsMeasurementId,
  microsoftClarityProjectId = ProductSettings.analytics.microsoftClarityProjectId,
}: AnalyticsLoadersProps) {
  useEffect(() => {
    const applyStoredConsent = () => {
      const consent = cookieConsentGiven();
      if (consent) updateLoadedAnalytics(consent);
    };
    applyStoredConsent();
    window.addEventListener(COOKIE_CONSENT_CHANGED_EVENT, applyStoredConsent);
    return () => window.removeEventListener(COOKIE_CONSENT_CHANGED_EVENT, applyStoredConsent);
  }, []);

  return (
    <>
      {googleAnalyticsMeasurementId ? (
        <>
          <Script id="velkora-google-analytics-consent" strategy="afterInteractive">
            {googleAnalyticsScript(googleAnalyticsMeasurementId)}
          </Script>
          <Script
            id="velkora-google-analytics"
            strategy="afterInteractive"
            src={`https://www.googletagmanager.com/gtag/js?id=${encodeURIComponent(googleAnalyticsMeasurementId)}`}
          />
        </>
      ) : null}
      {microsoftClarityProjectId ? (
        <Script id="velkora-microsoft-clarity" strategy="afterInteractive">
          {microsoftClarityScript(microsoftClarityProjectId)}
        </Script>
      ) : null}
    </>
  );
}
