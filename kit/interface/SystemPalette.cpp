#include "SystemPalette.h"

#include <array>
#include <cmath>
#include <mutex>
#include <vector>

namespace BPrivate {

namespace {

constexpr int kCubeLevels[6] = {0, 51, 102, 153, 204, 255};

int32 Distance(const rgb_color& color, int32 red, int32 green, int32 blue)
{
	int32 dr = color.red - red;
	int32 dg = color.green - green;
	int32 db = color.blue - blue;
	return dr * dr + dg * dg + db * db;
}

void FillColors(std::array<rgb_color, 256>& colors)
{
	for (int i = 0; i < 32; i++)
		colors[i] = make_color(i * 8, i * 8, i * 8);

	int index = 32;
	for (int primary = 0; primary < 3; primary++) {
		for (int tenth = 10; tenth >= 2; tenth--) {
			uint8 level = uint8((255 * tenth + 5) / 10);
			colors[index++] = primary == 0 ? make_color(0, 0, level)
				: primary == 1 ? make_color(level, 0, 0) : make_color(0, level, 0);
		}
	}

	colors[63] = make_color(255, 255, 255);
	for (int r : kCubeLevels) {
		for (int g : kCubeLevels) {
			for (int b : kCubeLevels) {
				bool grey = r == g && g == b;
				int primaries = (r != 0) + (g != 0) + (b != 0);
				if (grey || primaries == 1)
					continue;
				if (index == 63)
					index++;
				colors[index++] = make_color(r, g, b);
			}
		}
	}
	colors[B_TRANSPARENT_MAGIC_CMAP8] = B_TRANSPARENT_COLOR;
}

// Each bin of the 15-bit colour cube lists the entries that can be nearest
// to some colour in it: those within the distance of the nearest to the
// bin's centre plus the bin's diagonal. A lookup then only compares those.
// A bin's list is made the first time one of its colours is looked up, as
// icons use a few hundred of the 32768 bins: making them all would cost the
// program's start-up more than anything else it does.
class Palette {
public:
	Palette()
	{
		FillColors(fColors);
		fBinStart.fill(-1);
	}

	rgb_color Color(uint8 index) const { return fColors[index]; }

	uint8 Nearest(uint8 red, uint8 green, uint8 blue)
	{
		std::lock_guard<std::mutex> guard(fLock);
		int32 bin = ((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3);
		if (fBinStart[bin] < 0)
			_MakeBin(bin);
		uint8 best = 0;
		int32 bestDistance = 1 << 30;
		for (int32 i = fBinStart[bin]; i < fBinStart[bin] + fBinCount[bin]; i++) {
			uint8 index = fCandidates[i];
			int32 distance = Distance(fColors[index], red, green, blue);
			if (distance < bestDistance || (distance == bestDistance && index < best)) {
				bestDistance = distance;
				best = index;
			}
		}
		return best;
	}

private:
	void _MakeBin(int32 bin)
	{
		// Twice the farthest a colour lies from its bin's centre (4 times
		// the square root of 3, rounded up).
		const double kReach = 2 * 7.0;
		int32 red = ((bin >> 10) << 3) + 4;
		int32 green = (((bin >> 5) & 31) << 3) + 4;
		int32 blue = ((bin & 31) << 3) + 4;
		std::array<int32, 255> distances;
		int32 nearest = 1 << 30;
		for (int32 i = 0; i < 255; i++) {
			distances[i] = Distance(fColors[i], red, green, blue);
			nearest = min_c(nearest, distances[i]);
		}
		double limit = std::sqrt(double(nearest)) + kReach;
		fBinStart[bin] = int32(fCandidates.size());
		for (int32 i = 0; i < 255; i++) {
			if (distances[i] <= limit * limit)
				fCandidates.push_back(uint8(i));
		}
		fBinCount[bin] = uint8(int32(fCandidates.size()) - fBinStart[bin]);
	}

	// Never changed once made, so read without the lock.
	std::array<rgb_color, 256> fColors;
	std::mutex fLock;
	std::array<int32, 32768> fBinStart;
	std::array<uint8, 32768> fBinCount = {};
	std::vector<uint8> fCandidates;
};

Palette& SystemPalette()
{
	static Palette palette;
	return palette;
}

}

rgb_color ColorForIndex(uint8 index)
{
	return SystemPalette().Color(index);
}

uint8 IndexForColor(uint8 red, uint8 green, uint8 blue)
{
	return SystemPalette().Nearest(red, green, blue);
}

}
