// Rectangles, lines, tiled boxes and clipping.
#include <cmath>

#include "gfx/GraphicsDraw.h"
#include "platform/RendererAccess.h"

// Draws filled rectangles, outlines, thick lines and tiled boxes, and sets the clip area. Callers
// give y measured from the top of the screen, while the renderer measures it from the bottom, so
// the direct shapes and the clip flip y before calling it. The two box methods instead place
// sprite pieces through the sprite calls and pass y on unflipped. Drawing does nothing without a
// current renderer. A clip stays in force for later drawing until EndClip.
void Graphics::FillRect(int x, int y, int w, int h, int r, int g, int b, int a) {
  Renderer* renderer = CurrentRenderer();
  if (!renderer) return;
  // Only the low byte of each channel counts: 256 becomes 0 and -1 becomes 255, so values wrap
  // instead of being clamped.
  const int rr = r & 0xff, gg = g & 0xff, bb = b & 0xff, aa = a & 0xff;
  // Premultiplied: channel * alpha / 255^2 as a fraction, i.e. channel * alpha / 255 in bytes.
  RgbaColor c{static_cast<uint8_t>(rr * aa / 255), static_cast<uint8_t>(gg * aa / 255),
              static_cast<uint8_t>(bb * aa / 255), static_cast<uint8_t>(aa)};
  // The renderer takes the lower edge, so the height is added before the flip: y 10 with h 20
  // starts 30 below the top of the screen. The blend mode must stay Premultiplied to match the
  // colour computed above; Straight would apply alpha twice.
  renderer->FillRect(static_cast<float>(x), kScreenH - static_cast<float>(y + h), static_cast<float>(w),
                     static_cast<float>(h), c, BlendMode::Premultiplied);
}

void Graphics::DrawRect(int x, int y, int w, int h, int r, int g, int b, int width) {
  Renderer* renderer = CurrentRenderer();
  if (!renderer || width <= 0) return;
  const RgbaColor c{static_cast<uint8_t>(r & 0xff), static_cast<uint8_t>(g & 0xff), static_cast<uint8_t>(b & 0xff),
                    255};
  // Each edge is a band of the line width centred on the outline.
  const float half = static_cast<float>(width) / 2;
  // Unlike FillRect, this keeps both flipped edges, and top is the larger number because y now
  // grows upward.
  const float left = static_cast<float>(x), right = static_cast<float>(x + w);
  const float top = kScreenH - static_cast<float>(y), bottom = kScreenH - static_cast<float>(y + h);
  const float lw = static_cast<float>(width);
  // The horizontal bands reach half a line width past both sides and so own the corners. With x
  // 10, w 100 and width 4 the band starts at 8 and is 104 long.
  renderer->FillRect(left - half, top - half, right - left + lw, lw, c);        // top
  renderer->FillRect(left - half, bottom - half, right - left + lw, lw, c);     // bottom
  // The side bands fit between the horizontal ones: with h 50 and width 4 they are 46 high. No
  // corner is painted twice.
  renderer->FillRect(left - half, bottom + half, lw, top - bottom - lw, c);     // left
  renderer->FillRect(right - half, bottom + half, lw, top - bottom - lw, c);    // right
}

void Graphics::DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b) {
  Renderer* renderer = CurrentRenderer();
  if (!renderer) return;
  const float ax = static_cast<float>(x1), ay = kScreenH - static_cast<float>(y1);
  const float bx = static_cast<float>(x2), by = kScreenH - static_cast<float>(y2);
  const float len = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
  // Equal end points give length 0, which would divide by zero below, so a single point draws
  // nothing.
  if (!(len > 0)) return;
  const float half = 12.0f;  // width 24
  // The direction of the line turned by 90 degrees and scaled to half the width. A horizontal line
  // to the right gives nx 0 and ny 12, so the quad reaches 12 to each side.
  const float nx = -(by - ay) / len * half, ny = (bx - ax) / len * half;
  Renderer::QuadCorners q;
  // The corners go round the outline: start and end on one side, then end and start on the other.
  // Swapping two of them would make the quad cross itself.
  const float xs[4] = {ax - nx, bx - nx, bx + nx, ax + nx}, ys[4] = {ay - ny, by - ny, by + ny, ay + ny};
  for (int i = 0; i < 4; ++i) {
    q.x[i] = xs[i];
    q.y[i] = ys[i];
    // All corners sample the same point of the white texture, so the line gets the plain colour c.
    q.u[i] = 0.5f;
    q.v[i] = 0.5f;
  }
  const RgbaColor c{static_cast<uint8_t>(r & 0xff), static_cast<uint8_t>(g & 0xff), static_cast<uint8_t>(b & 0xff),
                    255};
  renderer->DrawQuad(q, renderer->WhiteTexture(), c, BlendMode::Straight);
}

void Graphics::DrawBox(int slot, int first, int x, int y, int w, int h, int tileW, int tileH) {
  if (tileW <= 0 || tileH <= 0 || w < 0 || h < 0 || !CurrentRenderer()) return;
  // Whole tiles and the remainder in each direction. With w 100 and tileW 32, n is 3 and remW is
  // 4: columns start at x, x+32 and x+64, a strip 4 wide fills x+96, and the right-hand piece
  // stands at x+100.
  const int n = w / tileW, rows = h / tileH, remW = w % tileW, remH = h % tileH;
  // Draws a piece cut to pw by ph, for the remainders that a whole tile would overrun.
  auto part = [&](int piece, int px, int py, int pw, int ph) {
    SpriteBlt4(slot, first + piece, px, py, 0, 0, pw, ph, 255, 0, 0, 0);
  };
  auto whole = [&](int piece, int px, int py) {
    SpriteBlt(slot, first + piece, static_cast<float>(px), static_cast<float>(py), 0);
  };
  auto height = [&](int piece) { return GetSpriteSizeY(slot, first + piece); };
  auto width = [&](int piece) { return GetSpriteSizeX(slot, first + piece); };
  for (int i = 0; i <= rows; ++i) {
    const int ty = y + i * tileH;
    for (int j = 0; j <= n; ++j) {
      const int tx = x + j * tileW;
      // The last column has no whole tile of its own: it holds the remainder strip, if there is
      // one, and then the right-hand piece at x + w.
      const bool firstCol = j == 0, lastCol = j == n && n > 0;
      if (i == 0) {
        if (firstCol) whole(0, x, y);
        else if (!lastCol) whole(1, tx, y);
        else {
          if (remW > 0) part(1, tx, y, remW, height(1));
          whole(2, x + w, y);
        }
      } else if (i < rows) {
        if (firstCol) whole(3, x, ty);
        else if (!lastCol) whole(4, tx, ty);
        else {
          if (remW > 0) part(4, tx, ty, remW, height(4));
          whole(5, x + w, ty);
        }
      } else {
        // The last row works like the last column: first the remaining height, cut from the middle
        // row's pieces, then the bottom pieces at y + h. With h 100 and tileH 32 the cut pieces
        // are 4 high and start at y+96.
        if (remH > 0) {
          if (firstCol) part(3, x, ty, width(3), remH);
          else if (!lastCol) part(4, tx, ty, width(4), remH);
          else {
            if (remW > 0) part(4, tx, ty, remW, remH);
            part(5, x + w, ty, width(5), remH);
          }
        }
        if (firstCol) whole(6, x, y + h);
        else if (!lastCol) whole(7, tx, y + h);
        else {
          if (remW > 0) part(7, tx, y + h, remW, height(7));
          whole(8, x + w, y + h);
        }
      }
    }
  }
}

void Graphics::DrawBox2(int slot, int first, int x, int y, int w, int h, int tileW, int tileH, int tint) {
  if (tileW <= 0 || tileH <= 0 || w < 0 || h < 0 || !CurrentRenderer()) return;
  const int n = w / tileW, rows = h / tileH, remW = w % tileW, remH = h % tileH;
  // Passed with tint to both the cut and the whole pieces, so that remainder strips match their
  // neighbours.
  constexpr int kBrighten = 0x111;
  auto part = [&](int piece, int px, int py, int pw, int ph) {
    SpriteBlt4(slot, first + piece, px, py, 0, 0, pw, ph, 255, kBrighten, tint, 0);
  };
  auto whole = [&](int piece, int px, int py) { SpriteBlt2(slot, first + piece, px, py, 255, kBrighten, tint, 0); };
  auto height = [&](int piece) { return GetSpriteSizeY(slot, first + piece); };
  auto width = [&](int piece) { return GetSpriteSizeX(slot, first + piece); };
  // Pieces: 0 top-left, 1 top, 2 top-right, 3 left, 4 right, 5 bottom-left, 6 bottom, 7 bottom-right.
  for (int i = 0; i <= rows; ++i) {
    const int ty = y + i * tileH;
    for (int j = 0; j <= n; ++j) {
      const int tx = x + j * tileW;
      const bool firstCol = j == 0, lastCol = j == n && n > 0;
      if (i == 0) {
        if (firstCol) whole(0, x, y);
        else if (!lastCol) whole(1, tx, y);
        else {
          if (remW > 0) part(1, tx, y, remW, height(1));
          whole(2, x + w, y);
        }
      } else if (i < rows) {
        // There is no centre piece here, so columns between the left and right edges draw nothing
        // and what lies behind the box stays visible. The piece numbers after 3 therefore differ
        // from those in DrawBox.
        if (firstCol) whole(3, x, ty);
        else if (lastCol) whole(4, x + w, ty);
      } else {
        if (remH > 0) {
          if (firstCol) part(3, x, ty, width(3), remH);
          else if (lastCol) part(4, x + w, ty, width(4), remH);
        }
        if (firstCol) whole(5, x, y + h);
        else if (!lastCol) whole(6, tx, y + h);
        else {
          if (remW > 0) part(6, tx, y + h, remW, height(6));
          whole(7, x + w, y + h);
        }
      }
    }
  }
}

void Graphics::SetClip(int x, int y, int w, int h) {
  // The clip is recorded before the renderer is looked up, so m_Clip changes even when there is
  // none.
  m_Clip[0] = x;
  m_Clip[1] = y;
  m_Clip[2] = w;
  m_Clip[3] = h;
  Renderer* renderer = CurrentRenderer();
  if (!renderer) return;
  const float s = 1.0f;  // the screen target is the design size
  // The scissor also wants its lower edge from the bottom: y 100 with h 50 gives 480 - 100 - 50 =
  // 330.
  renderer->SetScissor(static_cast<int>(static_cast<float>(x) * s), static_cast<int>(static_cast<float>(480 - y - h) * s),
                       static_cast<int>(static_cast<float>(w) * s), static_cast<int>(static_cast<float>(h) * s));
}

void Graphics::EndClip() {
  // Clips do not nest: this turns clipping off altogether and does not bring back an earlier
  // SetClip.
  m_Clip[0] = m_Clip[1] = m_Clip[2] = m_Clip[3] = -1;
  if (Renderer* renderer = CurrentRenderer()) renderer->DisableScissor();
}
