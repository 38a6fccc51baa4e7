/*
 * Has the source picture scaled into the view's picture box, then keeps a plain and a dimmed
 * picture of it. The placement code drives the box through a small adapter, and the results are
 * read back from the box. GDI+ has to be running before the call.
 */
#include "mainwindow/canvas/RegionViewPicture_win.h"

#include "forms/PictureBox_win.h"
#include "mainwindow/canvas/CropRegionView.h"
#include "render/layers/SourcePlacement_win.h"

namespace {
// The picture box as the placement's target: the scaled source becomes its
// persistent picture at the scaled size.
class RegionPlacementView : public IPlacementView {
public:
    explicit RegionPlacementView(PictureBox& box) : box_(box) {}
    void ClearPicture() override { box_.SetPicture({}); }
    void SetPictureSize(double width, double height) override {
        box_.Move(box_.Left(), box_.Top(), static_cast<float>(width), static_cast<float>(height));
    }
    HDC DrawingDC() override { return box_.hDC(); }
    // What was drawn becomes the box's picture, which MakeRegionView then reads as the plain one.
    void KeepPicture() override {
        box_.SetPicture(box_.Image());
        box_.Refresh();
    }

private:
    PictureBox& box_;
};
}  // namespace

RegionViewPictures MakeRegionView(PictureBox& view, std::span<const uint8_t> sourceBytes, int32_t areaWidth,
                                  int32_t areaHeight, bool highQuality) {
    PlacementArgs args;
    args.Mode = kPlaceView;
    args.CanvasWidth = areaWidth;
    args.CanvasHeight = areaHeight;
    args.ToPng = false;
    args.HighQuality = highQuality;
    RegionPlacementView target(view);
    const PlacementResult placed = PlaceSourcePicture(sourceBytes, args, &target);

    RegionViewPictures pictures;
    pictures.viewScale = placed.geometry.viewScale;
    pictures.sourceWidth = placed.geometry.srcWidth;
    pictures.sourceHeight = placed.geometry.srcHeight;
    // Taken before the dimming, which changes the surface's pixels in place.
    pictures.plain = view.Picture();
    Surface& surface = view.Canvas();
    const int32_t w = surface.PixelWidth(), h = surface.PixelHeight();
    // With an empty surface or no first row, the dimmed picture stays empty and the box keeps the
    // picture it has.
    if (uint32_t* top = w > 0 && h > 0 ? surface.Buffer().Row(0) : nullptr) {
        // One span of w * h * 4 bytes from the first row, so the rows must follow each other
        // without gaps.
        DimRegionView({reinterpret_cast<uint8_t*>(top), static_cast<size_t>(w) * h * 4}, w, h, highQuality);
        pictures.dimmed = view.Image();
        view.SetPicture(pictures.dimmed);
    }
    return pictures;
}
