// Visual-style support: the common-controls start-up, the check for version
// 6 of the common controls (declared in the program's manifest) and whether
// the application is drawn themed.
#pragma once
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstdint>
#include <span>
#include <string>

// Once per process: with common controls 6 loaded, loads shell32 and
// registers the extended combo-box classes (ICC_USEREX_CLASSES).
void InitThemedControls();
bool ThemedControlsInitialised();

// True when the loaded common-controls library reports a major version
// above 5; false when it cannot be asked.
bool IsComCtl6Loaded();

// The application is themed, a visual style is active and the
// application's theme properties allow controls.
bool pvIsThemed();

// An OLE colour as RGB: a negative value names a system colour by its low
// byte.
COLORREF pvTranslateColor(int32_t oleColor);

// Fills x, y to x + width, y + height with the colour.
void pvDrawRect(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, COLORREF color);

// What the themed drawing reads of a graphical button of the forms layer.
class IThemedButton {
public:
    virtual ~IThemedButton() = default;
    virtual bool Value() const = 0;
    virtual bool Default() const = 0;
    virtual bool Enabled() const = 0;
    virtual std::wstring Caption() const = 0;
    virtual HFONT Font() const = 0;
    virtual int32_t BackColor() const = 0;  // OLE colour
    virtual IPicture* Picture() const = 0;  // null or a picture object
    virtual IPicture* DownPicture() const = 0;
    virtual IPicture* DisabledPicture() const = 0;
    virtual bool UseMaskColor() const = 0;
    virtual int32_t MaskColor() const = 0;  // OLE colour
    // The form's active control has a Default property (is a button).
    virtual bool ActiveControlHasDefault() const = 0;
};

enum class ThemeControlKind { Frame, CommandButton, OptionButton, CheckBox, Other };

struct ThemeFixTarget {
    ThemeControlKind kind = ThemeControlKind::Other;
    HWND hwnd = nullptr;
    int32_t style = 0;                // 1 = graphical
    IThemedButton* button = nullptr;  // for buttons; not owned
};

// Hooks every frame and every graphical button of a form's controls with
// the common controls' own subclassing; false (nothing hooked) without
// common controls 6.
bool FixThemeSupport(std::span<const ThemeFixTarget> controls);

LRESULT CALLBACK pvRedirectFrame(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR ref);
LRESULT CALLBACK pvRedirectButton(HWND wnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR ref);
void pvDrawButton(HWND wnd, HDC dc, const IThemedButton& button);
// Invalidates only the push button's own shape, not the corners outside it.
void pvRedrawButton(HWND wnd);
// A bitmap or icon with the mask colour left out; a source width or height
// of 0 means the destination's.
void pvDrawTransparentPicture(IPicture* picture, HDC dc, int32_t x, int32_t y, int32_t w, int32_t h,
                              COLORREF mask, int32_t sx = 0, int32_t sy = 0, int32_t sw = 0, int32_t sh = 0);
// The picture in the system's embossed grey look.
void pvDrawDisabledPicture(IPicture* picture, HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, COLORREF mask);
