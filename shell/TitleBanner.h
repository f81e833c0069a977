#pragma once
// The account server's banners on the title: shown over a darkened title until the player closes
// them or touches beside them; a touch on a banner opens its page.

// A banner was loaded and has not been hidden.
bool TitleBannerShowing();
void DrawTitleBanner();
// A finger down while the banners show: the close button (its drawn picture or the area at the top
// right) or a touch beside the banners hides them; a touch on one opens its page.
void TouchTitleBanner(int x, int y);
