import { redirect } from "next/navigation";

export default function SubscribePage() {
  redirect("/plans");
}
