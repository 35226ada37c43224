// The image list as a model: handles, adding, deleting, size, adoption, change
// links and removal notification.
#include <gtest/gtest.h>

#include <functional>

#include "Helpers.h"
#include "platform/imagelist/ImgList.h"

namespace {

// Moves the red byte from the low end of a TColor to bits 16-23 and blue to the low end, then sets
// alpha to 255, giving the 0xAARRGGBB form that ImageList_GetPixel answers. clRed, 0x0000FF,
// becomes 0xFFFF0000. The top byte of the colour is dropped, so this suits plain RGB colours and
// not special values such as clDefault.
constexpr uint32_t Opaque(TColor c) {
  return 0xFF000000u | (uint32_t(c & 0xFF) << 16) | (uint32_t(c & 0xFF00)) | (uint32_t(c >> 16) & 0xFF);
}

// ---------------------------------------------------------------- handles ---

TEST(ImageListHandleTest, UnknownAndDestroyedHandlesGiveErrorResults) {
  TOwnedPtr<TBitmap> bmp(SolidBitmap(4, 4, clRed));
  TOwnedPtr<TBitmap> target(SolidBitmap(8, 8, clWhite));
  // Stays alive through the loop, so the bad handles are refused while a valid list exists that
  // they could be confused with.
  HIMAGELIST live = ImageList_Create(4, 4, ILC_MASK, 1, 1);
  ASSERT_NE(live, nullptr);
  HIMAGELIST dead = ImageList_Create(4, 4, ILC_MASK, 1, 1);
  ASSERT_TRUE(ImageList_Destroy(dead));
  HIMAGELIST garbage = reinterpret_cast<HIMAGELIST>(uintptr_t(0xDEADBEEF));

  for (HIMAGELIST h : {HIMAGELIST(nullptr), dead, garbage}) {
    // -7 is no possible size, so finding it again after the failed call shows that the output was
    // left untouched.
    Integer cx = -7, cy = -7;
    EXPECT_FALSE(ImageList_IsValid(h));
    EXPECT_FALSE(ImageList_Destroy(h));
    EXPECT_EQ(ImageList_GetImageCount(h), 0);
    EXPECT_FALSE(ImageList_GetIconSize(h, &cx, &cy));
    EXPECT_EQ(cx, -7);
    EXPECT_FALSE(ImageList_SetIconSize(h, 8, 8));
    // Failure has to be -1 here, because 0 is the valid index of a first image.
    EXPECT_EQ(ImageList_Add(h, bmp.get(), nullptr), -1);
    EXPECT_EQ(ImageList_AddMasked(h, bmp.get(), clRed), -1);
    EXPECT_FALSE(ImageList_Replace(h, 0, bmp.get(), nullptr));
    // -1 asks for all images to be removed, which an empty but valid list accepts; the handle must
    // therefore be what is refused.
    EXPECT_FALSE(ImageList_Remove(h, -1));
    EXPECT_FALSE(ImageList_Draw(h, 0, target->Canvas(), 0, 0, ILD_NORMAL));
    EXPECT_FALSE(ImageList_SetOverlayImage(h, 0, 1));
    EXPECT_FALSE(ImageList_GetImage(h, 0, bmp.get()));
  }
  // A new list never takes the number of a destroyed one.
  HIMAGELIST next = ImageList_Create(4, 4, 0, 0, 0);
  EXPECT_NE(next, dead);
  // If the number were used again, code still holding the old handle would silently work on a
  // stranger's list.
  EXPECT_FALSE(ImageList_IsValid(dead));
  ImageList_Destroy(next);
  ImageList_Destroy(live);
}

TEST(ImageListHandleTest, CreateRejectsSizesOutsideTheRange) {
  // Each pair has one bad dimension beside a good 16, so a bad width or a bad height must be
  // enough for refusal. 16385 is the first value above the limit.
  for (auto [cx, cy] : {std::pair{0, 16}, {16, 0}, {-1, 16}, {16385, 16}, {16, INT32_MIN}})
    EXPECT_EQ(ImageList_Create(cx, cy, ILC_MASK, 0, 0), nullptr) << cx << " x " << cy;
  // The upper limit is inclusive: 16384 itself is accepted.
  HIMAGELIST h = ImageList_Create(16384, 1, ILC_MASK, 0, 0);
  EXPECT_NE(h, nullptr);
  ImageList_Destroy(h);
}

// A list handle freed at the end of a test.
struct TempHandle {
  HIMAGELIST H;
  // The list starts with no images, so the first successful add answers index 0. The default size
  // matches the 4 x 4 bitmaps used by the tests.
  explicit TempHandle(Cardinal flags, Integer cx = 4, Integer cy = 4) : H(ImageList_Create(cx, cy, flags, 0, 0)) {}
  // Needs no null check: destroying a null handle just answers false.
  ~TempHandle() { ImageList_Destroy(H); }
};

TEST(ImageListHandleTest, AddSplitsAStripAndAnswersTheFirstIndex) {
  TempHandle list(ILC_MASK);
  TOwnedPtr<TBitmap> one(SolidBitmap(4, 4, clBlue));
  TOwnedPtr<TBitmap> strip(StripBitmap(4, 4, {clRed, clLime, clYellow}));
  EXPECT_EQ(ImageList_Add(list.H, one.get(), nullptr), 0);
  // The strip is 12 pixels wide, which at 4 per image gives three images, indices 1 to 3. The
  // answer is the count before the call.
  EXPECT_EQ(ImageList_Add(list.H, strip.get(), nullptr), 1);
  EXPECT_EQ(ImageList_GetImageCount(list.H), 4);
  // The pixels are taken from different corners, so a strip cut one pixel too early or too late
  // would show a neighbour's colour or padding.
  EXPECT_EQ(ImageList_GetPixel(list.H, 0, 3, 3), Opaque(clBlue));
  EXPECT_EQ(ImageList_GetPixel(list.H, 1, 0, 0), Opaque(clRed));
  EXPECT_EQ(ImageList_GetPixel(list.H, 2, 3, 3), Opaque(clLime));
  EXPECT_EQ(ImageList_GetPixel(list.H, 3, 0, 3), Opaque(clYellow));

  // A bitmap smaller than one image is padded with transparent pixels; a
  // null or empty one adds nothing.
  TOwnedPtr<TBitmap> small(SolidBitmap(2, 3, clRed));
  TOwnedPtr<TBitmap> empty(new TBitmap);
  EXPECT_EQ(ImageList_Add(list.H, small.get(), nullptr), 4);
  // The 2 x 3 bitmap covers columns 0-1 and rows 0-2. (1, 2) is its last pixel, (2, 0) lies just
  // right of it and (0, 3) just below.
  EXPECT_EQ(ImageList_GetPixel(list.H, 4, 1, 2), Opaque(clRed));
  EXPECT_EQ(ImageList_GetPixel(list.H, 4, 2, 0) >> 24, 0u);
  EXPECT_EQ(ImageList_GetPixel(list.H, 4, 0, 3) >> 24, 0u);
  EXPECT_EQ(ImageList_Add(list.H, empty.get(), nullptr), -1);
  EXPECT_EQ(ImageList_Add(list.H, nullptr, nullptr), -1);
  EXPECT_EQ(ImageList_GetImageCount(list.H), 5);
}

TEST(ImageListHandleTest, TransparencyComesFromMaskColourKeyOrAlpha) {
  // Image: left half red, right half blue. Mask: white (transparent) on the
  // top row only.
  TOwnedPtr<TBitmap> image(SolidBitmap(4, 4, clRed));
  image->Canvas()->Brush()->SetColor(clBlue);
  image->Canvas()->FillRect(Rect(2, 0, 4, 4));
  TOwnedPtr<TBitmap> mask(SolidBitmap(4, 4, clBlack));
  mask->Canvas()->Brush()->SetColor(clWhite);
  mask->Canvas()->FillRect(Rect(0, 0, 4, 1));

  // The two lists differ only in ILC_MASK and get the same two adds, so in both, image 0 comes
  // from the mask and image 1 from the colour key.
  TempHandle masked(ILC_MASK | ILC_COLOR32);
  TempHandle plain(ILC_COLOR32);
  ImageList_Add(masked.H, image.get(), mask.get());
  ImageList_AddMasked(masked.H, image.get(), clBlue);
  ImageList_Add(plain.H, image.get(), mask.get());
  ImageList_AddMasked(plain.H, image.get(), clBlue);

  // (0, 0) lies in the mask's white row and (0, 1) just under it. Both are red in the image, so
  // the difference comes from the mask alone.
  EXPECT_EQ(ImageList_GetPixel(masked.H, 0, 0, 0) >> 24, 0u);
  EXPECT_EQ(ImageList_GetPixel(masked.H, 0, 0, 1), Opaque(clRed));
  // (3, 2) is in the blue half and matches the key. (1, 0) is red and stays opaque although it is
  // in the top row, since the mask played no part in this add.
  EXPECT_EQ(ImageList_GetPixel(masked.H, 1, 3, 2) >> 24, 0u);
  EXPECT_EQ(ImageList_GetPixel(masked.H, 1, 1, 0), Opaque(clRed));
  // Without ILC_MASK masks and colour keys are ignored.
  EXPECT_EQ(ImageList_GetPixel(plain.H, 0, 0, 0), Opaque(clRed));
  EXPECT_EQ(ImageList_GetPixel(plain.H, 1, 3, 2), Opaque(clBlue));

  // A 32-bit bitmap keeps its alpha; one whose alpha bytes are all 0 is opaque.
  TOwnedPtr<TBitmap> alpha(SolidBitmap(4, 4, clLime, pf32bit));
  SetArgb(alpha.get(), 0, 0, 0x80FF0000);
  SetArgb(alpha.get(), 1, 0, 0x00000000);
  TOwnedPtr<TBitmap> noAlpha(SolidBitmap(4, 4, clLime, pf32bit));
  for (Integer y = 0; y < 4; ++y)
    for (Integer x = 0; x < 4; ++x) SetArgb(noAlpha.get(), x, y, 0x0000FF00);
  // These become images 2 and 3 of the list, after the two adds above.
  ImageList_Add(plain.H, alpha.get(), nullptr);
  ImageList_Add(plain.H, noAlpha.get(), nullptr);
  // The colour comes back as full red beside alpha 0x80, so it is stored straight, not multiplied
  // by the alpha.
  EXPECT_EQ(ImageList_GetPixel(plain.H, 2, 0, 0), 0x80FF0000u);
  // One pixel with alpha 0 stays transparent because other pixels of the bitmap have alpha. The
  // opaque reading is not decided pixel by pixel: in the next bitmap 0x0000FF00 becomes
  // 0xFF00FF00.
  EXPECT_EQ(ImageList_GetPixel(plain.H, 2, 1, 0) >> 24, 0u);
  EXPECT_EQ(ImageList_GetPixel(plain.H, 2, 2, 0), Opaque(clLime));
  EXPECT_EQ(ImageList_GetPixel(plain.H, 3, 0, 0), Opaque(clLime));
}

TEST(ImageListHandleTest, AddMaskedWithDefaultKeyTakesTheBottomLeftPixel) {
  TempHandle list(ILC_MASK);
  TOwnedPtr<TBitmap> image(SolidBitmap(4, 4, clFuchsia));
  // Leaves the bottom-left pixel (0, 3) fuchsia, so fuchsia becomes the key and this one red pixel
  // is all that stays opaque.
  image->Canvas()->SetPixels(1, 1, clRed);
  ImageList_AddMasked(list.H, image.get(), clDefault);
  EXPECT_EQ(ImageList_GetPixel(list.H, 0, 0, 0) >> 24, 0u);
  EXPECT_EQ(ImageList_GetPixel(list.H, 0, 1, 1), Opaque(clRed));
}

// ------------------------------------------------------ TCustomImageList ---

// A list of four 4 x 4 images coloured red, lime, blue, yellow.
TImageList* FourImages() {
  // The caller owns the list. The strip is freed on return, so the list has to hold its own
  // pixels.
  auto* list = new TImageList(nullptr, 4, 4);
  TOwnedPtr<TBitmap> strip(StripBitmap(4, 4, {clRed, clLime, clBlue, clYellow}));
  list->Add(strip.get(), nullptr);
  return list;
}

// Undoes Opaque: 0xFF0000FF gives RGB(0, 0, 255), which is clBlue. Alpha is dropped, so a
// transparent pixel is not told apart from an opaque one of the same colour.
TColor FirstPixel(TCustomImageList* list, Integer index) {
  const uint32_t px = ImageList_GetPixel(list->Handle(), index, 0, 0);
  return RGB(Byte(px >> 16), Byte(px >> 8), Byte(px));
}

TEST(ImageListTest, DefaultsAndLazyHandle) {
  TOwnedPtr<TImageList> list(new TImageList(nullptr));
  EXPECT_EQ(list->Width(), 16);
  EXPECT_EQ(list->Height(), 16);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_FALSE(list->ShareImages());
  // Must come before the first Handle() call, which creates the handle. The size and count above
  // were answered without one.
  EXPECT_FALSE(list->HandleAllocated());
  HIMAGELIST h = list->Handle();
  EXPECT_TRUE(ImageList_IsValid(h));
  Integer cx = 0, cy = 0;
  ImageList_GetIconSize(h, &cx, &cy);
  EXPECT_EQ(cx, 16);
  EXPECT_EQ(cy, 16);
  EXPECT_EQ(list->Handle(), h);

  // A size that is refused leaves no half-made list with the owner.
  TOwnedPtr<TComponent> owner(new TComponent(nullptr));
  // The size is refused inside the constructor, so the caller gets no pointer to clean up with;
  // the owner must not be left holding the failed component.
  EXPECT_THROW(new TImageList(owner.get(), 0, 16), EInvalidOperation);
  EXPECT_EQ(owner->ComponentCount(), 0);
}

struct DeleteCase {
  const char* name;
  // -1 stands for all images; otherwise 0 to Count() - 1 is valid.
  Integer index;
  const char* error;           // null: no error
  std::vector<TColor> remain;  // first pixel of each remaining image
};

class ImageListDeleteTest : public ::testing::TestWithParam<DeleteCase> {};

// Both outcomes end in the same comparison of count and first pixels, so a refused delete is also
// checked for leaving the images and their order alone.
TEST_P(ImageListDeleteTest, RemovesOrRaisesLeavingTheListAsItWas) {
  const DeleteCase& c = GetParam();
  TOwnedPtr<TImageList> list(FourImages());
  Integer changes = 0;
  // Set after FourImages has done its add, so the counter sees the delete alone.
  list->OnChange = [&](TObject*) { ++changes; };
  if (c.error) {
    try {
      list->Delete(c.index);
      FAIL() << "no error";
    } catch (const EInvalidOperation& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
    EXPECT_EQ(changes, 0);
  } else {
    list->Delete(c.index);
    EXPECT_EQ(changes, 1);
  }
  // An assertion that stops the test, because the loop below reads as many images as the table
  // expects.
  ASSERT_EQ(list->Count(), static_cast<Integer>(c.remain.size()));
  for (size_t i = 0; i < c.remain.size(); ++i) EXPECT_EQ(FirstPixel(list.get(), Integer(i)), c.remain[i]) << i;
}

// Later images move down to close the gap: deleting index 2 of red, lime, blue, yellow brings
// yellow from 3 to 2. Index 4 equals the count and is the first one refused. The case names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageListDeleteTest,
    ::testing::Values(DeleteCase{"First", 0, nullptr, {clLime, clBlue, clYellow}},
                      DeleteCase{"Middle", 2, nullptr, {clRed, clLime, clYellow}},
                      DeleteCase{"Last", 3, nullptr, {clRed, clLime, clBlue}},
                      DeleteCase{"MinusOneRemovesAll", -1, nullptr, {}},
                      DeleteCase{"AtCount", 4, "Invalid ImageList Index", {clRed, clLime, clBlue, clYellow}},
                      DeleteCase{"FarBeyond", INT32_MAX, "Invalid ImageList Index", {clRed, clLime, clBlue, clYellow}}),
    [](const auto& info) { return String(info.param.name); });

TEST(ImageListTest, DeleteOnAnEmptyListRaisesExceptForMinusOne) {
  TOwnedPtr<TImageList> list(new TImageList(nullptr));
  EXPECT_THROW(list->Delete(0), EInvalidOperation);
  // Removing all images of an empty list is a valid request, whereas index 0 names an image that
  // is not there.
  EXPECT_NO_THROW(list->Delete(-1));
  EXPECT_NO_THROW(list->Clear());
  EXPECT_EQ(list->Count(), 0);
}

TEST(ImageListTest, ErrorsOfAddAndReplace) {
  TOwnedPtr<TImageList> list(FourImages());
  TOwnedPtr<TBitmap> empty(new TBitmap);
  TOwnedPtr<TBitmap> green(SolidBitmap(4, 4, clGreen));
  // The class raises where the handle functions answer -1 or false.
  EXPECT_THROW(list->Add(nullptr, nullptr), EInvalidOperation);
  EXPECT_THROW(list->AddMasked(empty.get(), clRed), EInvalidOperation);
  EXPECT_THROW(list->Replace(4, green.get(), nullptr), EInvalidOperation);
  // Unlike in Delete, -1 has no special meaning for Replace and is out of range.
  EXPECT_THROW(list->Replace(-1, green.get(), nullptr), EInvalidOperation);
  EXPECT_THROW(list->Replace(0, empty.get(), nullptr), EInvalidOperation);
  EXPECT_EQ(list->Count(), 4);
  list->Replace(1, green.get(), nullptr);
  EXPECT_EQ(FirstPixel(list.get(), 1), clGreen);
}

TEST(ImageListTest, ANewSizeClearsTheListAndABadOneChangesNothing) {
  TOwnedPtr<TImageList> list(FourImages());
  // The width is already 4, so this counts as no change and the images stay.
  list->SetWidth(4);
  EXPECT_EQ(list->Count(), 4);
  list->SetWidth(8);
  EXPECT_EQ(list->Count(), 0);
  Integer cx = 0, cy = 0;
  // Asks the handle itself, so the new width must have reached the underlying list as well as the
  // property. The height keeps its 4.
  ImageList_GetIconSize(list->Handle(), &cx, &cy);
  EXPECT_EQ(cx, 8);
  EXPECT_EQ(cy, 4);
  EXPECT_THROW(list->SetHeight(0), EInvalidOperation);
  EXPECT_THROW(list->SetWidth(-3), EInvalidOperation);
  EXPECT_EQ(list->Width(), 8);
  EXPECT_EQ(list->Height(), 4);
}

// ---------------------------------------------------------- handle adoption ---

TEST(ImageListTest, AdoptingAHandleTakesItsSizeAndImagesAndDestroysItWithTheList) {
  HIMAGELIST h = ImageList_Create(20, 10, ILC_MASK, 0, 0);
  // 40 pixels at an image width of 20 make the two images counted below.
  TOwnedPtr<TBitmap> image(SolidBitmap(40, 10, clRed));
  ImageList_Add(h, image.get(), nullptr);

  auto* list = new TImageList(nullptr);
  // Forces the lazy handle into being, so there is a previous one for SetHandle to destroy.
  HIMAGELIST own = list->Handle();
  list->SetHandle(h);
  EXPECT_FALSE(ImageList_IsValid(own));  // the list's previous handle is gone
  EXPECT_EQ(list->Handle(), h);
  EXPECT_EQ(list->Width(), 20);
  EXPECT_EQ(list->Height(), 10);
  EXPECT_EQ(list->Count(), 2);
  // Freed by hand so that the handle can be examined afterwards. Adoption passed ownership to the
  // list, and h goes with it.
  list->Free();
  EXPECT_FALSE(ImageList_IsValid(h));
}

TEST(ImageListTest, SharedImagesOutliveTheList) {
  HIMAGELIST h = ImageList_Create(8, 8, ILC_MASK, 0, 0);
  auto* list = new TImageList(nullptr);
  list->SetShareImages(true);
  list->SetHandle(h);
  list->Free();
  EXPECT_TRUE(ImageList_IsValid(h));
  // With ShareImages set the list does not destroy the handle, so that remains the test's job.
  ImageList_Destroy(h);
}

TEST(ImageListTest, AdoptingNullLeavesNoImagesAndABadHandleRaises) {
  TOwnedPtr<TImageList> list(FourImages());
  HIMAGELIST own = list->Handle();
  HIMAGELIST dead = ImageList_Create(8, 8, 0, 0, 0);
  ImageList_Destroy(dead);
  try {
    list->SetHandle(dead);
    FAIL() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Invalid ImageList");
  }
  // The new handle is checked before the old one is given up, so a refused adoption costs no
  // images.
  EXPECT_EQ(list->Handle(), own);
  EXPECT_EQ(list->Count(), 4);

  list->SetHandle(nullptr);
  EXPECT_FALSE(ImageList_IsValid(own));
  EXPECT_EQ(list->Count(), 0);
  // The size outlives the images: 4 remains the width for the next handle, which Handle() creates
  // on demand below.
  EXPECT_EQ(list->Width(), 4);
  // Re-adopting the handle the list already has keeps it alive.
  HIMAGELIST fresh = list->Handle();
  // Destroying the previous handle without comparing it to the new one would destroy the very
  // handle being adopted.
  list->SetHandle(fresh);
  EXPECT_TRUE(ImageList_IsValid(fresh));
}

// -------------------------------------------------------------- change links ---

// A link that records the senders it was told of.
struct Recorder {
  TChangeLink* Link = new TChangeLink;
  std::vector<TObject*> Senders;
  Recorder() {
    // The handler captures this, so a Recorder must stay where it was built. A copy would also
    // share Link and free it a second time.
    Link->OnChange = [this](TObject* s) { Senders.push_back(s); };
  }
  ~Recorder() {
    // Link is null when a test has already freed it through FreeAndNil.
    if (Link) Link->Free();
  }
};

struct ChangeCase {
  const char* name;
  std::function<void(TCustomImageList*)> op;
};

class ImageListChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ImageListChangeTest, TellsEveryLinkThenOnChangeOnce) {
  TOwnedPtr<TImageList> list(FourImages());
  Recorder a, b;
  std::vector<String> order;
  // Replaces the recorder's own handler, so it has to add to Senders itself besides noting the
  // order.
  a.Link->OnChange = [&](TObject* s) { a.Senders.push_back(s); order.push_back("a"); };
  b.Link->OnChange = [&](TObject* s) { b.Senders.push_back(s); order.push_back("b"); };
  list->OnChange = [&](TObject* s) {
    EXPECT_EQ(s, list.get());
    order.push_back("list");
  };
  list->RegisterChanges(a.Link);
  list->RegisterChanges(b.Link);
  EXPECT_EQ(a.Link->Sender(), list.get());

  GetParam().op(list.get());
  // Comparing the whole sequence checks three things: links are told in order of registration, the
  // list's own OnChange comes last, and nobody is told twice.
  EXPECT_EQ(order, (std::vector<String>{"a", "b", "list"}));
  EXPECT_EQ(a.Senders, std::vector<TObject*>{list.get()});
}

// Each operation is a real change to the 4 x 4 list of four: the sizes use 5 because setting 4
// again would notify nobody. The handle made in the last row passes to the list, which destroys
// it.
const ChangeCase kChanges[] = {
    {"Add", [](TCustomImageList* l) { TOwnedPtr<TBitmap> b(SolidBitmap(4, 4, clRed)); l->Add(b.get(), nullptr); }},
    {"AddMasked", [](TCustomImageList* l) { TOwnedPtr<TBitmap> b(SolidBitmap(4, 4, clRed)); l->AddMasked(b.get(), clRed); }},
    {"Replace", [](TCustomImageList* l) { TOwnedPtr<TBitmap> b(SolidBitmap(4, 4, clRed)); l->Replace(0, b.get(), nullptr); }},
    {"Delete", [](TCustomImageList* l) { l->Delete(1); }},
    {"Clear", [](TCustomImageList* l) { l->Clear(); }},
    {"Width", [](TCustomImageList* l) { l->SetWidth(5); }},
    {"Height", [](TCustomImageList* l) { l->SetHeight(5); }},
    {"Handle", [](TCustomImageList* l) { l->SetHandle(ImageList_Create(2, 2, 0, 0, 0)); }},
};

INSTANTIATE_TEST_SUITE_P(Table, ImageListChangeTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return String(info.param.name); });

TEST(ChangeLinkTest, NoNotificationWithoutAChange) {
  TOwnedPtr<TImageList> list(FourImages());
  Recorder r;
  list->RegisterChanges(r.Link);
  list->RegisterChanges(r.Link);  // twice: still told once
  // Neither setting the same width nor a refused delete counts as a change.
  list->SetWidth(4);
  EXPECT_THROW(list->Delete(4), EInvalidOperation);
  EXPECT_TRUE(r.Senders.empty());
  list->Clear();
  EXPECT_EQ(r.Senders.size(), 1u);
}

TEST(ChangeLinkTest, FreeingALinkUnregistersIt) {
  TOwnedPtr<TImageList> list(FourImages());
  Recorder kept;
  // A bare link, not a Recorder, because it is freed in mid-test. It is registered first, so a
  // notification would reach it before the kept one.
  auto* gone = new TChangeLink;
  list->RegisterChanges(gone);
  list->RegisterChanges(kept.Link);
  gone->Free();
  list->Clear();  // would reach the freed link if it were still registered
  EXPECT_EQ(kept.Senders.size(), 1u);
}

TEST(ChangeLinkTest, UnregisteringClearsTheSenderAndALinkMovesBetweenLists) {
  TOwnedPtr<TImageList> first(FourImages());
  TOwnedPtr<TImageList> second(FourImages());
  Recorder r;
  first->RegisterChanges(r.Link);
  // Registering with the second list also takes the link off the first, which is why clearing the
  // first list below tells it nothing.
  second->RegisterChanges(r.Link);
  EXPECT_EQ(r.Link->Sender(), second.get());
  first->Clear();
  EXPECT_TRUE(r.Senders.empty());
  second->UnRegisterChanges(r.Link);
  EXPECT_EQ(r.Link->Sender(), nullptr);
  first->UnRegisterChanges(r.Link);  // not registered there: harmless
  second->Clear();
  EXPECT_TRUE(r.Senders.empty());
}

TEST(ChangeLinkTest, ALinkFreedByAnEarlierHandlerIsNotTold) {
  TOwnedPtr<TImageList> list(FourImages());
  Recorder first, second;
  // Frees the second link while the list is in the middle of telling its links, so that loop must
  // cope with entries vanishing. Registration order makes this handler run first. Setting the
  // pointer to null keeps the Recorder from freeing the link again.
  first.Link->OnChange = [&](TObject*) { FreeAndNil(second.Link); };
  list->RegisterChanges(first.Link);
  list->RegisterChanges(second.Link);
  list->Clear();
  EXPECT_EQ(second.Link, nullptr);
  EXPECT_TRUE(second.Senders.empty());
}

// A component that keeps a reference to a list, as the tab control does.
class TListUser : public TComponent {
  DECLARE_CLASS(TListUser, TComponent)
  using TComponent::TComponent;
  TCustomImageList* Images = nullptr;
  TChangeLink* Link = new TChangeLink;
  // A marker that is compared but not dereferenced. It tells "no notification came" apart from
  // "the sender was null".
  TCustomImageList* LinkSenderWhenTold = reinterpret_cast<TCustomImageList*>(1);

 protected:
  // Runs when a component this one asked to hear about goes away. It notes the link's sender at
  // that moment, which shows whether the list had already cleared its links, and then drops the
  // pointer before it can dangle.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == Images) {
      LinkSenderWhenTold = Link->Sender();
      Images = nullptr;
    }
  }
  void Destroy() override {
    // The link belongs to this component. Freeing it also unregisters it from a list that is still
    // alive.
    Link->Free();
    inherited::Destroy();
  }
};

TEST(ChangeLinkTest, AFreedListClearsItsLinksAndTellsItsUsers) {
  auto* list = FourImages();
  HIMAGELIST h = list->Handle();
  TOwnedPtr<TListUser> user(new TListUser(nullptr));
  user->Images = list;
  list->RegisterChanges(user->Link);
  // The user does not own the list, so it has to ask for the removal notice; registering the link
  // brings changes only.
  list->FreeNotification(user.get());
  Integer told = 0;
  user->Link->OnChange = [&](TObject*) { ++told; };

  list->Free();
  EXPECT_EQ(user->Images, nullptr);
  // Null rather than the marker 1 proves two things: the notice arrived, and the links had been
  // cleared before it was sent.
  EXPECT_EQ(user->LinkSenderWhenTold, nullptr);
  EXPECT_EQ(user->Link->Sender(), nullptr);
  // Being freed is not reported as a change; users learn of it through Notification.
  EXPECT_EQ(told, 0);
  EXPECT_FALSE(ImageList_IsValid(h));
}

}  // namespace
