// Every document the client sends, ready for Apollo: each operation carries the fragments it spreads.
import { createDocumentComposer } from "./compose";
import ArtworkDisplayText from "./fragments/ArtworkDisplay.graphql";
import CardBitText from "./fragments/CardBit.graphql";
import CardItemText from "./fragments/CardItem.graphql";
import ChargeBitText from "./fragments/ChargeBit.graphql";
import ChatBitText from "./fragments/ChatBit.graphql";
import ChatItemText from "./fragments/ChatItem.graphql";
import CommentBitText from "./fragments/CommentBit.graphql";
import CommentItemText from "./fragments/CommentItem.graphql";
import DocBitText from "./fragments/DocBit.graphql";
import DocCardText from "./fragments/DocCard.graphql";
import DocEditorText from "./fragments/DocEditor.graphql";
import DocItemText from "./fragments/DocItem.graphql";
import DocNavigationText from "./fragments/DocNavigation.graphql";
import DocSharesText from "./fragments/DocShares.graphql";
import FollowerBitText from "./fragments/FollowerBit.graphql";
import FollowerItemText from "./fragments/FollowerItem.graphql";
import InteractionBitText from "./fragments/InteractionBit.graphql";
import InteractionItemText from "./fragments/InteractionItem.graphql";
import NotificationItemText from "./fragments/NotificationItem.graphql";
import PageBitText from "./fragments/PageBit.graphql";
import PageContentText from "./fragments/PageContent.graphql";
import PageEditorText from "./fragments/PageEditor.graphql";
import PageItemText from "./fragments/PageItem.graphql";
import PageOutlineText from "./fragments/PageOutline.graphql";
import PayoutBitText from "./fragments/PayoutBit.graphql";
import PayoutItemText from "./fragments/PayoutItem.graphql";
import ProjectBitText from "./fragments/ProjectBit.graphql";
import ProjectItemText from "./fragments/ProjectItem.graphql";
import ProjectNavigationText from "./fragments/ProjectNavigation.graphql";
import SaveBitText from "./fragments/SaveBit.graphql";
import SaveItemText from "./fragments/SaveItem.graphql";
import ShareBitText from "./fragments/ShareBit.graphql";
import ShareItemText from "./fragments/ShareItem.graphql";
import SourceBitText from "./fragments/SourceBit.graphql";
import SourceItemText from "./fragments/SourceItem.graphql";
import SubscriptionBitText from "./fragments/SubscriptionBit.graphql";
import SubscriptionItemText from "./fragments/SubscriptionItem.graphql";
import UserBitText from "./fragments/UserBit.graphql";
import UserContactText from "./fragments/UserContact.graphql";
import UserItemText from "./fragments/UserItem.graphql";
import UserSummaryText from "./fragments/UserSummary.graphql";
import AppNavigationProjectsText from "./queries/AppNavigationProjects.graphql";
import CardText from "./queries/Card.graphql";
import ChatsText from "./queries/Chats.graphql";
import ComponentAccessText from "./queries/ComponentAccess.graphql";
import DeviceText from "./queries/Device.graphql";
import DeviceDocsListText from "./queries/DeviceDocsList.graphql";
import DeviceNavigationDocsText from "./queries/DeviceNavigationDocs.graphql";
import DeviceSavesListText from "./queries/DeviceSavesList.graphql";
import DocText from "./queries/Doc.graphql";
import DocCommentsListText from "./queries/DocCommentsList.graphql";
import DocDetailText from "./queries/DocDetail.graphql";
import DocExportText from "./queries/DocExport.graphql";
import DocInteractionsByComponentText from "./queries/DocInteractionsByComponent.graphql";
import DocResponsesText from "./queries/DocResponses.graphql";
import DocViewerInteractionsByComponentText from "./queries/DocViewerInteractionsByComponent.graphql";
import DocsListText from "./queries/DocsList.graphql";
import DocumentSearchText from "./queries/DocumentSearch.graphql";
import ProjectDetailText from "./queries/ProjectDetail.graphql";
import ProjectEditText from "./queries/ProjectEdit.graphql";
import ProjectsListText from "./queries/ProjectsList.graphql";
import ShareCandidatesText from "./queries/ShareCandidates.graphql";
import TemplateCollectionsText from "./queries/TemplateCollections.graphql";
import UserText from "./queries/User.graphql";
import UserDetailText from "./queries/UserDetail.graphql";
import UserDocsListText from "./queries/UserDocsList.graphql";
import UserFollowersListText from "./queries/UserFollowersList.graphql";
import UserFollowingListText from "./queries/UserFollowingList.graphql";
import UserNavigationDocsText from "./queries/UserNavigationDocs.graphql";
import UserPayoutsListText from "./queries/UserPayoutsList.graphql";
import UserUsernameText from "./queries/UserUsername.graphql";
import ViewerText from "./queries/Viewer.graphql";
import ViewerAccountText from "./queries/ViewerAccount.graphql";
import ViewerCardsText from "./queries/ViewerCards.graphql";
import ViewerCurrencyText from "./queries/ViewerCurrency.graphql";
import ViewerEditText from "./queries/ViewerEdit.graphql";
import ViewerIdentityText from "./queries/ViewerIdentity.graphql";
import ViewerSavesListText from "./queries/ViewerSavesList.graphql";
import ViewerSharesListText from "./queries/ViewerSharesList.graphql";
import ViewerSubscriptionsListText from "./queries/ViewerSubscriptionsList.graphql";
import ViewerUsageText from "./queries/ViewerUsage.graphql";
import CreateCardText from "./mutations/CreateCard.graphql";
import CreateChargeText from "./mutations/CreateCharge.graphql";
import CreateCommentText from "./mutations/CreateComment.graphql";
import CreateDocText from "./mutations/CreateDoc.graphql";
import CreateFollowerText from "./mutations/CreateFollower.graphql";
import CreateInteractionText from "./mutations/CreateInteraction.graphql";
import CreateMediaDownloadUrlText from "./mutations/CreateMediaDownloadUrl.graphql";
import CreatePayoutText from "./mutations/CreatePayout.graphql";
import CreateProjectText from "./mutations/CreateProject.graphql";
import CreateSaveText from "./mutations/CreateSave.graphql";
import CreateShareText from "./mutations/CreateShare.graphql";
import CreateSignedUrlText from "./mutations/CreateSignedUrl.graphql";
import CreateSourceText from "./mutations/CreateSource.graphql";
import CreateSubscriptionText from "./mutations/CreateSubscription.graphql";
import CreateSubscriptionCheckoutText from "./mutations/CreateSubscriptionCheckout.graphql";
import CreateUserText from "./mutations/CreateUser.graphql";
import DeleteCardText from "./mutations/DeleteCard.graphql";
import DeleteChatText from "./mutations/DeleteChat.graphql";
import DeleteDocText from "./mutations/DeleteDoc.graphql";
import DeleteFollowerText from "./mutations/DeleteFollower.graphql";
import DeleteInteractionText from "./mutations/DeleteInteraction.graphql";
import DeletePayoutText from "./mutations/DeletePayout.graphql";
import DeleteProjectText from "./mutations/DeleteProject.graphql";
import DeleteSaveText from "./mutations/DeleteSave.graphql";
import DeleteShareText from "./mutations/DeleteShare.graphql";
import DeleteSourceText from "./mutations/DeleteSource.graphql";
import DeleteSubscriptionText from "./mutations/DeleteSubscription.graphql";
import DeleteUserText from "./mutations/DeleteUser.graphql";
import SyncContactsText from "./mutations/SyncContacts.graphql";
import UpdateCardText from "./mutations/UpdateCard.graphql";
import UpdateDocText from "./mutations/UpdateDoc.graphql";
import UpdateInteractionText from "./mutations/UpdateInteraction.graphql";
import UpdatePayoutText from "./mutations/UpdatePayout.graphql";
import UpdateProjectText from "./mutations/UpdateProject.graphql";
import UpdateShareText from "./mutations/UpdateShare.graphql";
import UpdateSourceText from "./mutations/UpdateSource.graphql";
import UpdateUserText from "./mutations/UpdateUser.graphql";
import NotifyUserSubscriptionText from "./subscriptions/NotifyUserSubscription.graphql";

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

/** A fragment document for `cache.readFragment` and `writeFragment` (pass `fragmentName` as well). */
export const fragmentDocument = composer.fragment;

// Queries
export const AppNavigationProjects = composer.operation(AppNavigationProjectsText);
export const Card = composer.operation(CardText);
export const Chats = composer.operation(ChatsText);
export const ComponentAccess = composer.operation(ComponentAccessText);
export const Device = composer.operation(DeviceText);
export const DeviceDocsList = composer.operation(DeviceDocsListText);
export const DeviceNavigationDocs = composer.operation(DeviceNavigationDocsText);
export const DeviceSavesList = composer.operation(DeviceSavesListText);
export const Doc = composer.operation(DocText);
export const DocCommentsList = composer.operation(DocCommentsListText);
export const DocDetail = composer.operation(DocDetailText);
export const DocExport = composer.operation(DocExportText);
export const DocInteractionsByComponent = composer.operation(DocInteractionsByComponentText);
export const DocResponses = composer.operation(DocResponsesText);
export const DocViewerInteractionsByComponent = composer.operation(DocViewerInteractionsByComponentText);
export const DocsList = composer.operation(DocsListText);
export const DocumentSearch = composer.operation(DocumentSearchText);
export const ProjectDetail = composer.operation(ProjectDetailText);
export const ProjectEdit = composer.operation(ProjectEditText);
export const ProjectsList = composer.operation(ProjectsListText);
export const ShareCandidates = composer.operation(ShareCandidatesText);
export const TemplateCollections = composer.operation(TemplateCollectionsText);
export const User = composer.operation(UserText);
export const UserDetail = composer.operation(UserDetailText);
export const UserDocsList = composer.operation(UserDocsListText);
export const UserFollowersList = composer.operation(UserFollowersListText);
export const UserFollowingList = composer.operation(UserFollowingListText);
export const UserNavigationDocs = composer.operation(UserNavigationDocsText);
export const UserPayoutsList = composer.operation(UserPayoutsListText);
export const UserUsername = composer.operation(UserUsernameText);
export const Viewer = composer.operation(ViewerText);
export const ViewerAccount = composer.operation(ViewerAccountText);
export const ViewerCards = composer.operation(ViewerCardsText);
export const ViewerCurrency = composer.operation(ViewerCurrencyText);
export const ViewerEdit = composer.operation(ViewerEditText);
export const ViewerIdentity = composer.operation(ViewerIdentityText);
export const ViewerSavesList = composer.operation(ViewerSavesListText);
export const ViewerSharesList = composer.operation(ViewerSharesListText);
export const ViewerSubscriptionsList = composer.operation(ViewerSubscriptionsListText);
export const ViewerUsage = composer.operation(ViewerUsageText);

// Mutations
export const CreateCard = composer.operation(CreateCardText);
export const CreateCharge = composer.operation(CreateChargeText);
export const CreateComment = composer.operation(CreateCommentText);
export const CreateDoc = composer.operation(CreateDocText);
export const CreateFollower = composer.operation(CreateFollowerText);
export const CreateInteraction = composer.operation(CreateInteractionText);
export const CreateMediaDownloadUrl = composer.operation(CreateMediaDownloadUrlText);
export const CreatePayout = composer.operation(CreatePayoutText);
export const CreateProject = composer.operation(CreateProjectText);
export const CreateSave = composer.operation(CreateSaveText);
export const CreateShare = composer.operation(CreateShareText);
export const CreateSignedUrl = composer.operation(CreateSignedUrlText);
export const CreateSource = composer.operation(CreateSourceText);
export const CreateSubscription = composer.operation(CreateSubscriptionText);
export const CreateSubscriptionCheckout = composer.operation(CreateSubscriptionCheckoutText);
export const CreateUser = composer.operation(CreateUserText);
export const DeleteCard = composer.operation(DeleteCardText);
export const DeleteChat = composer.operation(DeleteChatText);
export const DeleteDoc = composer.operation(DeleteDocText);
export const DeleteFollower = composer.operation(DeleteFollowerText);
export const DeleteInteraction = composer.operation(DeleteInteractionText);
export const DeletePayout = composer.operation(DeletePayoutText);
export const DeleteProject = composer.operation(DeleteProjectText);
export const DeleteSave = composer.operation(DeleteSaveText);
export const DeleteShare = composer.operation(DeleteShareText);
export const DeleteSource = composer.operation(DeleteSourceText);
export const DeleteSubscription = composer.operation(DeleteSubscriptionText);
export const DeleteUser = composer.operation(DeleteUserText);
export const SyncContacts = composer.operation(SyncContactsText);
export const UpdateCard = composer.operation(UpdateCardText);
export const UpdateDoc = composer.operation(UpdateDocText);
export const UpdateInteraction = composer.operation(UpdateInteractionText);
export const UpdatePayout = composer.operation(UpdatePayoutText);
export const UpdateProject = composer.operation(UpdateProjectText);
export const UpdateShare = composer.operation(UpdateShareText);
export const UpdateSource = composer.operation(UpdateSourceText);
export const UpdateUser = composer.operation(UpdateUserText);

// Subscriptions
export const NotifyUserSubscription = composer.operation(NotifyUserSubscriptionText);
