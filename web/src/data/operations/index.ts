// Every document the client sends, ready for Apollo: each operation carries the fragments it spreads.
import { createDocumentComposer, deferredDocument } from "./compose";
import ArtworkDisplayText from "@/data/operations/fragments/ArtworkDisplay.graphql";
import CardBitText from "@/data/operations/fragments/CardBit.graphql";
import CardItemText from "@/data/operations/fragments/CardItem.graphql";
import ChargeBitText from "@/data/operations/fragments/ChargeBit.graphql";
import ChatBitText from "@/data/operations/fragments/ChatBit.graphql";
import ChatItemText from "@/data/operations/fragments/ChatItem.graphql";
import CommentBitText from "@/data/operations/fragments/CommentBit.graphql";
import CommentItemText from "@/data/operations/fragments/CommentItem.graphql";
import DocBitText from "@/data/operations/fragments/DocBit.graphql";
import DocCardText from "@/data/operations/fragments/DocCard.graphql";
import DocEditorText from "@/data/operations/fragments/DocEditor.graphql";
import DocItemText from "@/data/operations/fragments/DocItem.graphql";
import DocNavigationText from "@/data/operations/fragments/DocNavigation.graphql";
import DocSharesText from "@/data/operations/fragments/DocShares.graphql";
import FollowerBitText from "@/data/operations/fragments/FollowerBit.graphql";
import FollowerItemText from "@/data/operations/fragments/FollowerItem.graphql";
import InteractionBitText from "@/data/operations/fragments/InteractionBit.graphql";
import InteractionItemText from "@/data/operations/fragments/InteractionItem.graphql";
import NotificationItemText from "@/data/operations/fragments/NotificationItem.graphql";
import PageBitText from "@/data/operations/fragments/PageBit.graphql";
import PageContentText from "@/data/operations/fragments/PageContent.graphql";
import PageEditorText from "@/data/operations/fragments/PageEditor.graphql";
import PageItemText from "@/data/operations/fragments/PageItem.graphql";
import PageOutlineText from "@/data/operations/fragments/PageOutline.graphql";
import PayoutBitText from "@/data/operations/fragments/PayoutBit.graphql";
import PayoutItemText from "@/data/operations/fragments/PayoutItem.graphql";
import ProjectBitText from "@/data/operations/fragments/ProjectBit.graphql";
import ProjectItemText from "@/data/operations/fragments/ProjectItem.graphql";
import ProjectNavigationText from "@/data/operations/fragments/ProjectNavigation.graphql";
import SaveBitText from "@/data/operations/fragments/SaveBit.graphql";
import SaveItemText from "@/data/operations/fragments/SaveItem.graphql";
import ShareBitText from "@/data/operations/fragments/ShareBit.graphql";
import ShareItemText from "@/data/operations/fragments/ShareItem.graphql";
import SourceBitText from "@/data/operations/fragments/SourceBit.graphql";
import SourceItemText from "@/data/operations/fragments/SourceItem.graphql";
import SubscriptionBitText from "@/data/operations/fragments/SubscriptionBit.graphql";
import SubscriptionItemText from "@/data/operations/fragments/SubscriptionItem.graphql";
import UserBitText from "@/data/operations/fragments/UserBit.graphql";
import UserContactText from "@/data/operations/fragments/UserContact.graphql";
import UserItemText from "@/data/operations/fragments/UserItem.graphql";
import UserSummaryText from "@/data/operations/fragments/UserSummary.graphql";
import AppNavigationProjectsText from "@/data/operations/queries/AppNavigationProjects.graphql";
import CardText from "@/data/operations/queries/Card.graphql";
import ChargeText from "@/data/operations/queries/Charge.graphql";
import ChatsText from "@/data/operations/queries/Chats.graphql";
import ComponentAccessText from "@/data/operations/queries/ComponentAccess.graphql";
import DeviceText from "@/data/operations/queries/Device.graphql";
import DeviceDocsListText from "@/data/operations/queries/DeviceDocsList.graphql";
import DeviceNavigationDocsText from "@/data/operations/queries/DeviceNavigationDocs.graphql";
import DeviceSavesListText from "@/data/operations/queries/DeviceSavesList.graphql";
import DocText from "@/data/operations/queries/Doc.graphql";
import DocCommentsListText from "@/data/operations/queries/DocCommentsList.graphql";
import DocDetailText from "@/data/operations/queries/DocDetail.graphql";
import DocExportText from "@/data/operations/queries/DocExport.graphql";
import DocInteractionsByComponentText from "@/data/operations/queries/DocInteractionsByComponent.graphql";
import DocResponsesText from "@/data/operations/queries/DocResponses.graphql";
import DocViewerInteractionsByComponentText from "@/data/operations/queries/DocViewerInteractionsByComponent.graphql";
import DocsListText from "@/data/operations/queries/DocsList.graphql";
import DocumentSearchText from "@/data/operations/queries/DocumentSearch.graphql";
import ProjectDetailText from "@/data/operations/queries/ProjectDetail.graphql";
import ProjectEditText from "@/data/operations/queries/ProjectEdit.graphql";
import ProjectsListText from "@/data/operations/queries/ProjectsList.graphql";
import ShareCandidatesText from "@/data/operations/queries/ShareCandidates.graphql";
import TemplateCollectionsText from "@/data/operations/queries/TemplateCollections.graphql";
import UserText from "@/data/operations/queries/User.graphql";
import UserDetailText from "@/data/operations/queries/UserDetail.graphql";
import UserDocsListText from "@/data/operations/queries/UserDocsList.graphql";
import UserFollowersListText from "@/data/operations/queries/UserFollowersList.graphql";
import UserFollowingListText from "@/data/operations/queries/UserFollowingList.graphql";
import UserNavigationDocsText from "@/data/operations/queries/UserNavigationDocs.graphql";
import UserPayoutsListText from "@/data/operations/queries/UserPayoutsList.graphql";
import UserUsernameText from "@/data/operations/queries/UserUsername.graphql";
import ViewerText from "@/data/operations/queries/Viewer.graphql";
import ViewerAccountText from "@/data/operations/queries/ViewerAccount.graphql";
import ViewerCardsText from "@/data/operations/queries/ViewerCards.graphql";
import ViewerEditText from "@/data/operations/queries/ViewerEdit.graphql";
import ViewerIdentityText from "@/data/operations/queries/ViewerIdentity.graphql";
import ViewerSavesListText from "@/data/operations/queries/ViewerSavesList.graphql";
import ViewerSharesListText from "@/data/operations/queries/ViewerSharesList.graphql";
import ViewerSubscriptionsListText from "@/data/operations/queries/ViewerSubscriptionsList.graphql";
import ViewerUsageText from "@/data/operations/queries/ViewerUsage.graphql";
import CreateCardText from "@/data/operations/mutations/CreateCard.graphql";
import CreateChargeText from "@/data/operations/mutations/CreateCharge.graphql";
import CreateCommentText from "@/data/operations/mutations/CreateComment.graphql";
import CreateDocText from "@/data/operations/mutations/CreateDoc.graphql";
import CreateFollowerText from "@/data/operations/mutations/CreateFollower.graphql";
import CreateInteractionText from "@/data/operations/mutations/CreateInteraction.graphql";
import CreateMediaDownloadUrlText from "@/data/operations/mutations/CreateMediaDownloadUrl.graphql";
import CreatePayoutText from "@/data/operations/mutations/CreatePayout.graphql";
import CreateProjectText from "@/data/operations/mutations/CreateProject.graphql";
import CreateSaveText from "@/data/operations/mutations/CreateSave.graphql";
import CreateShareText from "@/data/operations/mutations/CreateShare.graphql";
import CreateSignedUrlText from "@/data/operations/mutations/CreateSignedUrl.graphql";
import CreateSourceText from "@/data/operations/mutations/CreateSource.graphql";
import CreateSubscriptionText from "@/data/operations/mutations/CreateSubscription.graphql";
import CreateSubscriptionCheckoutText from "@/data/operations/mutations/CreateSubscriptionCheckout.graphql";
import CreateUserText from "@/data/operations/mutations/CreateUser.graphql";
import DeleteCardText from "@/data/operations/mutations/DeleteCard.graphql";
import DeleteChatText from "@/data/operations/mutations/DeleteChat.graphql";
import DeleteDocText from "@/data/operations/mutations/DeleteDoc.graphql";
import DeleteFollowerText from "@/data/operations/mutations/DeleteFollower.graphql";
import DeleteInteractionText from "@/data/operations/mutations/DeleteInteraction.graphql";
import DeletePayoutText from "@/data/operations/mutations/DeletePayout.graphql";
import DeleteProjectText from "@/data/operations/mutations/DeleteProject.graphql";
import DeleteSaveText from "@/data/operations/mutations/DeleteSave.graphql";
import DeleteShareText from "@/data/operations/mutations/DeleteShare.graphql";
import DeleteSourceText from "@/data/operations/mutations/DeleteSource.graphql";
import DeleteSubscriptionText from "@/data/operations/mutations/DeleteSubscription.graphql";
import DeleteUserText from "@/data/operations/mutations/DeleteUser.graphql";
import UpdateCardText from "@/data/operations/mutations/UpdateCard.graphql";
import UpdateDocText from "@/data/operations/mutations/UpdateDoc.graphql";
import UpdateInteractionText from "@/data/operations/mutations/UpdateInteraction.graphql";
import UpdatePayoutText from "@/data/operations/mutations/UpdatePayout.graphql";
import UpdateProjectText from "@/data/operations/mutations/UpdateProject.graphql";
import UpdateShareText from "@/data/operations/mutations/UpdateShare.graphql";
import UpdateSourceText from "@/data/operations/mutations/UpdateSource.graphql";
import UpdateUserText from "@/data/operations/mutations/UpdateUser.graphql";
import NotifyUserSubscriptionText from "@/data/operations/subscriptions/NotifyUserSubscription.graphql";

const composer = createDocumentComposer({
  ArtworkDisplay: ArtworkDisplayText,
  CardBit: CardBitText,
  CardItem: CardItemText,
  ChargeBit: ChargeBitText,
  ChatBit: ChatBitText,
  ChatItem: ChatItemText,
  CommentBit: CommentBitText,
  CommentItem: CommentItemText,
  DocBit: DocBitText,
  DocCard: DocCardText,
  DocEditor: DocEditorText,
  DocItem: DocItemText,
  DocNavigation: DocNavigationText,
  DocShares: DocSharesText,
  FollowerBit: FollowerBitText,
  FollowerItem: FollowerItemText,
  InteractionBit: InteractionBitText,
  InteractionItem: InteractionItemText,
  NotificationItem: NotificationItemText,
  PageBit: PageBitText,
  PageContent: PageContentText,
  PageEditor: PageEditorText,
  PageItem: PageItemText,
  PageOutline: PageOutlineText,
  PayoutBit: PayoutBitText,
  PayoutItem: PayoutItemText,
  ProjectBit: ProjectBitText,
  ProjectItem: ProjectItemText,
  ProjectNavigation: ProjectNavigationText,
  SaveBit: SaveBitText,
  SaveItem: SaveItemText,
  ShareBit: ShareBitText,
  ShareItem: ShareItemText,
  SourceBit: SourceBitText,
  SourceItem: SourceItemText,
  SubscriptionBit: SubscriptionBitText,
  SubscriptionItem: SubscriptionItemText,
  UserBit: UserBitText,
  UserContact: UserContactText,
  UserItem: UserItemText,
  UserSummary: UserSummaryText,
});

/** An operation document, composed when Apollo first reads it. */
const operation = (text: string) => deferredDocument(() => composer.operation(text));

/** A fragment document for `cache.readFragment` and `writeFragment` (pass `fragmentName` as well). */
export const fragmentDocument = composer.fragment;

// Queries
export const AppNavigationProjects = operation(AppNavigationProjectsText);
export const Card = operation(CardText);
export const Charge = operation(ChargeText);
export const Chats = operation(ChatsText);
export const ComponentAccess = operation(ComponentAccessText);
export const Device = operation(DeviceText);
export const DeviceDocsList = operation(DeviceDocsListText);
export const DeviceNavigationDocs = operation(DeviceNavigationDocsText);
export const DeviceSavesList = operation(DeviceSavesListText);
export const Doc = operation(DocText);
export const DocCommentsList = operation(DocCommentsListText);
export const DocDetail = operation(DocDetailText);
export const DocExport = operation(DocExportText);
export const DocInteractionsByComponent = operation(DocInteractionsByComponentText);
export const DocResponses = operation(DocResponsesText);
export const DocViewerInteractionsByComponent = operation(DocViewerInteractionsByComponentText);
export const DocsList = operation(DocsListText);
export const DocumentSearch = operation(DocumentSearchText);
export const ProjectDetail = operation(ProjectDetailText);
export const ProjectEdit = operation(ProjectEditText);
export const ProjectsList = operation(ProjectsListText);
export const ShareCandidates = operation(ShareCandidatesText);
export const TemplateCollections = operation(TemplateCollectionsText);
export const User = operation(UserText);
export const UserDetail = operation(UserDetailText);
export const UserDocsList = operation(UserDocsListText);
export const UserFollowersList = operation(UserFollowersListText);
export const UserFollowingList = operation(UserFollowingListText);
export const UserNavigationDocs = operation(UserNavigationDocsText);
export const UserPayoutsList = operation(UserPayoutsListText);
export const UserUsername = operation(UserUsernameText);
export const Viewer = operation(ViewerText);
export const ViewerAccount = operation(ViewerAccountText);
export const ViewerCards = operation(ViewerCardsText);
export const ViewerEdit = operation(ViewerEditText);
export const ViewerIdentity = operation(ViewerIdentityText);
export const ViewerSavesList = operation(ViewerSavesListText);
export const ViewerSharesList = operation(ViewerSharesListText);
export const ViewerSubscriptionsList = operation(ViewerSubscriptionsListText);
export const ViewerUsage = operation(ViewerUsageText);

// Mutations
export const CreateCard = operation(CreateCardText);
export const CreateCharge = operation(CreateChargeText);
export const CreateComment = operation(CreateCommentText);
export const CreateDoc = operation(CreateDocText);
export const CreateFollower = operation(CreateFollowerText);
export const CreateInteraction = operation(CreateInteractionText);
export const CreateMediaDownloadUrl = operation(CreateMediaDownloadUrlText);
export const CreatePayout = operation(CreatePayoutText);
export const CreateProject = operation(CreateProjectText);
export const CreateSave = operation(CreateSaveText);
export const CreateShare = operation(CreateShareText);
export const CreateSignedUrl = operation(CreateSignedUrlText);
export const CreateSource = operation(CreateSourceText);
export const CreateSubscription = operation(CreateSubscriptionText);
export const CreateSubscriptionCheckout = operation(CreateSubscriptionCheckoutText);
export const CreateUser = operation(CreateUserText);
export const DeleteCard = operation(DeleteCardText);
export const DeleteChat = operation(DeleteChatText);
export const DeleteDoc = operation(DeleteDocText);
export const DeleteFollower = operation(DeleteFollowerText);
export const DeleteInteraction = operation(DeleteInteractionText);
export const DeletePayout = operation(DeletePayoutText);
export const DeleteProject = operation(DeleteProjectText);
export const DeleteSave = operation(DeleteSaveText);
export const DeleteShare = operation(DeleteShareText);
export const DeleteSource = operation(DeleteSourceText);
export const DeleteSubscription = operation(DeleteSubscriptionText);
export const DeleteUser = operation(DeleteUserText);
export const UpdateCard = operation(UpdateCardText);
export const UpdateDoc = operation(UpdateDocText);
export const UpdateInteraction = operation(UpdateInteractionText);
export const UpdatePayout = operation(UpdatePayoutText);
export const UpdateProject = operation(UpdateProjectText);
export const UpdateShare = operation(UpdateShareText);
export const UpdateSource = operation(UpdateSourceText);
export const UpdateUser = operation(UpdateUserText);

// Subscriptions
export const NotifyUserSubscription = operation(NotifyUserSubscriptionText);
