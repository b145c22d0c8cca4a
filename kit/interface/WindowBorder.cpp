#include "WindowData.h"

#include "ControlLook.h"
#include "PixelFormat.h"

namespace BPrivate {

namespace {

namespace look = ControlLook;

constexpr int32 kModalBorder = 5;

// A framebuffer pixel, laid out as the kit writes every B_RGB32 pixel.
uint32 Pixel(rgb_color color)
{
	uint32 pixel;
	WritePixel(reinterpret_cast<uint8*>(&pixel), B_RGB32, color);
	return pixel;
}

// The colours of each ring of the border, outermost first: top and left
// edges, then bottom and right edges. A dark outline, a raised bevel, a
// grey band and a sunken step down to the content.
struct Ring {
	rgb_color topLeft;
	rgb_color bottomRight;
};

constexpr Ring kModalRings[kModalBorder] = {
	{look::kDarkShadow, look::kDarkShadow},
	{look::kLight, look::kShadow},
	{look::kFace, look::kFace},
	{look::kFace, look::kFace},
	{look::kShadow, look::kLight},
};

}

int32 BorderWidth(window_look look)
{
	return look == B_MODAL_WINDOW_LOOK ? kModalBorder : 0;
}

void DrawBorder(WindowData& data)
{
	const int32 width = data.surface.width + 2 * data.border;
	const int32 height = data.surface.height + 2 * data.border;
	auto put = [&](int32 x, int32 y, uint32 pixel) {
		data.framebuffer[size_t(y) * width + x] = pixel;
	};
	for (int32 ring = 0; ring < data.border; ring++) {
		const int32 right = width - 1 - ring;
		const int32 bottom = height - 1 - ring;
		const uint32 topLeft = Pixel(kModalRings[ring].topLeft);
		const uint32 bottomRight = Pixel(kModalRings[ring].bottomRight);
		for (int32 x = ring; x <= right; x++) {
			put(x, ring, x < right ? topLeft : bottomRight);
			put(x, bottom, x > ring ? bottomRight : topLeft);
		}
		for (int32 y = ring + 1; y < bottom; y++) {
			put(ring, y, topLeft);
			put(right, y, bottomRight);
		}
	}
}

}
