// The shared screen components: frames and rows, menus and panels, form controls.
export { AccountAvatar, type AccountAvatarProps, type AvatarAccount } from "@/ui/frame/AccountAvatar";
export { AlphabetList, type AlphabetListProps } from "@/ui/frame/AlphabetList";
export { AVATAR_COLORS, getAvatarColor, getInitials } from "@/ui/frame/avatarInitials";
export { EmptyState, type EmptyStateProps } from "@/ui/frame/EmptyState";
export { getTamaguiHeaderActionIcon, HEADER_ACTIONS, type HeaderActionType } from "@/ui/frame/headerActions";
export { ListRow, type ListRowProps } from "@/ui/frame/ListRow";
export { LoadingBar, type LoadingBarProps } from "@/ui/frame/LoadingBar";
export { NavBar, type HeaderActionItem, type NavBarProps } from "@/ui/frame/NavBar";
export { itemGroupBorderWidth, RowGroup, type RowGroupProps } from "@/ui/frame/RowGroup";
export { ScreenContainer, type ScreenContainerProps } from "@/ui/frame/ScreenContainer";
export { ScreenHeader, type ScreenHeaderProps } from "@/ui/frame/ScreenHeader";
export { Skeleton, type SkeletonProps } from "@/ui/frame/Skeleton";
export { UserRow, type UserRowProps } from "@/ui/frame/UserRow";
export { ContextMenu, type ContextMenuAction, type ContextMenuProps } from "@/ui/overlays/ContextMenu";
export { Menu, type MenuHandle, type MenuItem, type MenuProps } from "@/ui/overlays/Menu";
export {
  MENU_ITEM_TITLE_SIZE,
  MENU_ITEM_TITLE_WEIGHT,
  menuContentTransitionProps,
  menuItemFrameProps,
  menuItemTextCursorProps,
  menuPickerPopoverProps,
  menuSurfaceProps,
  renderMenuItemIcon,
} from "@/ui/overlays/menuStyles";
export { MobileSheet, MobileSheetBody, MobileSheetFrame, MobileSheetHeader } from "@/ui/overlays/MobileSheet";
export { ModalDialog, type ModalDialogProps } from "@/ui/overlays/ModalDialog";
export { SidePanel, type SidePanelProps } from "@/ui/overlays/SidePanel";
export { SwipeableItem, type SwipeableItemProps } from "@/ui/overlays/SwipeableItem";
export { KeyBadge, Tooltip, type TooltipProps } from "@/ui/overlays/Tooltip";
export { VisuallyHidden } from "@/ui/overlays/VisuallyHidden";
export { CheckboxField, type CheckboxFieldProps } from "@/ui/forms/CheckboxField";
export {
  DISABLED_CONTROL_BACKGROUND,
  DISABLED_CONTROL_LABEL_COLOR,
  DISABLED_CONTROL_OPACITY,
  DISABLED_CONTROL_TEXT_COLOR,
  EDITOR_SELECT_PROPS,
  EMPHASIS_THEME,
  SELECT_CONTENT_STYLE,
} from "@/ui/forms/controlStyles";
export { Dropdown, type DropdownOption, type DropdownProps } from "@/ui/forms/Dropdown";
export { applyMask, maskHasTokens } from "@/ui/forms/mask";
export { SearchBar, type SearchBarProps } from "@/ui/forms/SearchBar";
export { SegmentedControl, type SegmentedControlProps, type SegmentedItem } from "@/ui/forms/SegmentedControl";
export { InputFrame, InputTextArea, MaskedInputFrame, TextField, type TextFieldProps } from "@/ui/forms/TextField";
