// The shared screen components: frames and rows, menus and panels, form controls.
export { AccountAvatar, type AccountAvatarProps, type AvatarAccount } from "./frame/AccountAvatar";
export { AlphabetList, type AlphabetListProps } from "./frame/AlphabetList";
export { AVATAR_COLORS, getAvatarColor, getInitials } from "./frame/avatarInitials";
export { EmptyState, type EmptyStateProps } from "./frame/EmptyState";
export { getTamaguiHeaderActionIcon, HEADER_ACTIONS, type HeaderActionType } from "./frame/headerActions";
export { ListRow, type ListRowProps } from "./frame/ListRow";
export { LoadingBar, type LoadingBarProps } from "./frame/LoadingBar";
export { NavBar, type HeaderActionItem, type NavBarProps } from "./frame/NavBar";
export { itemGroupBorderWidth, RowGroup, type RowGroupProps } from "./frame/RowGroup";
export { ScreenContainer, type ScreenContainerProps } from "./frame/ScreenContainer";
export { ScreenHeader, type ScreenHeaderProps } from "./frame/ScreenHeader";
export { Skeleton, type SkeletonProps } from "./frame/Skeleton";
export { UserRow, type UserRowProps } from "./frame/UserRow";
export { ContextMenu, type ContextMenuAction, type ContextMenuProps } from "./overlays/ContextMenu";
export { Menu, type MenuHandle, type MenuItem, type MenuProps } from "./overlays/Menu";
export {
  MENU_ITEM_TITLE_SIZE,
  MENU_ITEM_TITLE_WEIGHT,
  menuContentTransitionProps,
  menuItemFrameProps,
  menuItemTextCursorProps,
  menuPickerPopoverProps,
  menuSurfaceProps,
  renderMenuItemIcon,
} from "./overlays/menuStyles";
export { MobileSheet, MobileSheetBody, MobileSheetFrame, MobileSheetHeader } from "./overlays/MobileSheet";
export { ModalDialog, type ModalDialogProps } from "./overlays/ModalDialog";
export { SidePanel, type SidePanelProps } from "./overlays/SidePanel";
export { SwipeableItem, type SwipeableItemProps } from "./overlays/SwipeableItem";
export { KeyBadge, Tooltip, type TooltipProps } from "./overlays/Tooltip";
export { VisuallyHidden } from "./overlays/VisuallyHidden";
export { CheckboxField, type CheckboxFieldProps } from "./forms/CheckboxField";
export {
  DISABLED_CONTROL_BACKGROUND,
  DISABLED_CONTROL_LABEL_COLOR,
  DISABLED_CONTROL_OPACITY,
  DISABLED_CONTROL_TEXT_COLOR,
  EDITOR_SELECT_PROPS,
  SELECT_CONTENT_STYLE,
} from "./forms/controlStyles";
export { Dropdown, type DropdownOption, type DropdownProps } from "./forms/Dropdown";
export { applyMask, maskHasTokens } from "./forms/mask";
export { SearchBar, type SearchBarProps } from "./forms/SearchBar";
export { SegmentedControl, type SegmentedControlProps, type SegmentedItem } from "./forms/SegmentedControl";
export { InputFrame, InputTextArea, MaskedInputFrame, TextField, type TextFieldProps } from "./forms/TextField";
