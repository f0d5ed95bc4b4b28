"use client";

// A payment's label, fulfilment, currency and price tier over a preview of the block.
import { Payment } from "@/blocks/payment/Payment";
import { formatAmount, getTierPrice, PRICE_CURRENCIES, PRICE_TIERS } from "@/money";
import { MdxPreviewProvider } from "@/documents/runtime/contexts";
import { __ } from "@/i18n/localisation";
import { ChoiceField, PlainField, type Choice, type ComponentFormProps } from "./FormPieces";
import { textOf } from "./formValues";

const FREE = "";

/** The price tiers as the form offers them: "Free", then each tier's amount in the currency (USD's when it has none). */
export function priceTierChoices(currency: string): Choice[] {
  return PRICE_TIERS.map((tier) => {
    if (tier === null) return { value: FREE, label: __("Free") };
    const local = getTierPrice(tier, currency);
    return { value: tier, label: `${formatAmount(local ?? getTierPrice(tier, "USD") ?? 0)} ${currency}` };
  });
}

const fulfilmentChoices = () => [
  { value: "digital", label: __("Digital content used in the app") },
  { value: "external", label: __("Goods or services fulfilled outside the app") },
];

export default function PaymentForm(props: ComponentFormProps) {
  const currency = textOf(props.currency) || "USD";
  const price = textOf(props.price);
  const currencies = (PRICE_CURRENCIES as readonly string[]).includes(currency) ? PRICE_CURRENCIES : [currency, ...PRICE_CURRENCIES];
  return (
    <div className="component-form" data-testid="PaymentForm">
      <MdxPreviewProvider preview>
        <Payment label={textOf(props.label)} price={price || undefined} currency={currency} />
      </MdxPreviewProvider>
      <PlainField label={__("Payment Label")} value={textOf(props.label)} onChangeText={(label) => props.onChange({ label })} testID="PaymentForm.Input.Label" />
      <ChoiceField label={__("Fulfillment")} value={props.purchaseType === "external" ? "external" : "digital"} choices={fulfilmentChoices()} onChoose={(purchaseType) => props.onChange({ purchaseType })} testID="PaymentForm.Select.PurchaseType" />
      <div className="component-form-row">
        <ChoiceField label={__("Currency")} value={currency} choices={currencies.map((code) => ({ value: code, label: code }))} onChoose={(chosen) => props.onChange({ currency: chosen })} testID="PaymentForm.Select.Currency" />
        <ChoiceField label={__("Price")} value={price} choices={priceTierChoices(currency)} onChoose={(tier) => props.onChange({ price: tier === FREE ? null : tier })} testID="PaymentForm.Select.Price" />
      </div>
    </div>
  );
}
