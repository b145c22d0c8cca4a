#include "FontEngine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <strings.h>
#include <unordered_map>

#include <fontconfig/fontconfig.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "Utf8.h"

namespace BPrivate {

namespace {

// The lean of a synthesised italic, as x per y (fontconfig uses the same).
constexpr double kSyntheticItalicSlope = 0.2;
// Glyph caches are dropped whole when they grow past this many glyphs.
constexpr size_t kMaxCachedGlyphs = 16384;
// Below this every character is left to right and needs no shaping, which
// is most names: they are laid out glyph by glyph.
constexpr uint32 kFirstShapedCodepoint = 0x300;

// Kerning and ligatures are left out so that a text measures the same in
// pieces as whole (the caret is placed by the width of what comes before
// it) and shaped as not; joining, marks and clusters still apply.
constexpr hb_feature_t kShapingFeatures[] = {
	{HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
	{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

template <auto Destroy>
struct Deleter {
	template <typename T>
	void operator()(T* object) const { Destroy(object); }
};

using Pattern = std::unique_ptr<FcPattern, Deleter<FcPatternDestroy>>;
using FontSet = std::unique_ptr<FcFontSet, Deleter<FcFontSetDestroy>>;
using FreeType = std::unique_ptr<FT_LibraryRec_, Deleter<FT_Done_FreeType>>;
using FaceHandle = std::unique_ptr<FT_FaceRec_, Deleter<FT_Done_Face>>;
using ShaperFont = std::unique_ptr<hb_font_t, Deleter<hb_font_destroy>>;
using ShaperBuffer = std::unique_ptr<hb_buffer_t, Deleter<hb_buffer_destroy>>;

struct CachedGlyph {
	std::shared_ptr<const Glyph> glyph;
	int32 advance = 0;
};

struct GlyphKey {
	int32 size;
	int32 slope;
	uint32 index;

	bool operator==(const GlyphKey& other) const = default;
};

struct GlyphKeyHash {
	size_t operator()(const GlyphKey& key) const
	{
		return std::hash<uint64>()((uint64(uint32(key.size)) << 32 | uint32(key.slope)) * 31
			+ key.index);
	}
};

struct FontFace {
	FaceHandle face;
	// HarfBuzz reads the same FreeType face, at the size set on it.
	ShaperFont shaper;
	bool slanted = false;
	int32 size = -1;
	int32 slope = 0;
	std::unordered_map<GlyphKey, CachedGlyph, GlyphKeyHash> glyphs;
};

// Where a character is drawn from.
struct Source {
	FontFace* face = NULL;
	FT_UInt index = 0;
};

// A family and style as asked for: its face and the faces that stand in for
// the characters it lacks.
struct Request {
	FontFace* face = NULL;
	Pattern pattern;
	// Every installed font, closest to the request first; sorted when a
	// character is first missing.
	FontSet candidates;
	std::unordered_map<uint32, FontFace*> fallbacks;
	std::array<Source, kFirstShapedCodepoint> simple;
};

// The size and slant a text is drawn at. Slants are in thousandths of x per
// y, for a face that is slanted itself and for an upright one, which is
// given the italic when it is asked for.
struct Style {
	int32 size;
	int32 slope;
	int32 uprightSlope;
};

// A stretch of text drawn from one face in one direction and script.
struct Run {
	int32 start;
	int32 end;
	FontFace* face;
	FriBidiLevel level;
	hb_script_t script;
};

void SubstitutePattern(FcPattern* pattern)
{
	FcConfigSubstitute(NULL, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
}

FcPattern* MatchPattern(FcPattern* pattern)
{
	SubstitutePattern(pattern);
	FcResult result;
	FcPattern* match = FcFontMatch(NULL, pattern, &result);
	FcPatternDestroy(pattern);
	return match;
}

bool PatternHasFamily(FcPattern* pattern, const char* family)
{
	FcChar8* name;
	for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; i++) {
		if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0)
			return true;
	}
	return false;
}

bool PatternIsSlanted(FcPattern* pattern)
{
	int slant = FC_SLANT_ROMAN;
	FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
	return slant != FC_SLANT_ROMAN;
}

// Glyphs are drawn as coverage in the view's colour, so a colour font (an
// emoji font's bitmaps) cannot stand in; an outline one draws at any size.
bool PatternCanStandIn(FcPattern* pattern, uint32 codepoint)
{
	FcCharSet* charset;
	FcBool color = FcFalse;
	FcBool outline = FcTrue;
	FcPatternGetBool(pattern, FC_COLOR, 0, &color);
	FcPatternGetBool(pattern, FC_OUTLINE, 0, &outline);
	return !color && outline
		&& FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) == FcResultMatch
		&& FcCharSetHasChar(charset, codepoint);
}

int32 RoundToPixels(hb_position_t position)
{
	return int32((position + 32) >> 6);
}

bool IsMark(uint32 codepoint)
{
	switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), codepoint)) {
		case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
		case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
		case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
			return true;
		default:
			return false;
	}
}

// Each character's script, with those common to several scripts (spaces,
// digits, punctuation, marks) taking the script around them.
std::vector<hb_script_t> Scripts(const std::vector<uint32>& codepoints)
{
	hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
	std::vector<hb_script_t> scripts(codepoints.size(), HB_SCRIPT_COMMON);
	hb_script_t current = HB_SCRIPT_COMMON;
	size_t firstKnown = codepoints.size();
	for (size_t i = 0; i < codepoints.size(); i++) {
		hb_script_t script = hb_unicode_script(unicode, codepoints[i]);
		if (script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED
			&& script != HB_SCRIPT_UNKNOWN) {
			current = script;
			firstKnown = std::min(firstKnown, i);
		}
		scripts[i] = current;
	}
	if (firstKnown < codepoints.size())
		std::fill(scripts.begin(), scripts.begin() + firstKnown, scripts[firstKnown]);
	return scripts;
}

// Bidirectional embedding levels, the direction taken from the first strong
// character.
std::vector<FriBidiLevel> Levels(const std::vector<uint32>& codepoints)
{
	FriBidiStrIndex length = FriBidiStrIndex(codepoints.size());
	const FriBidiChar* text = codepoints.data();
	std::vector<FriBidiCharType> types(codepoints.size());
	std::vector<FriBidiBracketType> brackets(codepoints.size());
	std::vector<FriBidiLevel> levels(codepoints.size(), 0);
	fribidi_get_bidi_types(text, length, types.data());
	fribidi_get_bracket_types(text, length, types.data(), brackets.data());
	FriBidiParType direction = FRIBIDI_PAR_ON;
	if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length,
			&direction, levels.data()) == 0)
		std::fill(levels.begin(), levels.end(), 0);
	return levels;
}

// Runs from logical into visual order: from the highest level down to the
// lowest odd one, every stretch of runs at that level or above reverses.
void OrderVisually(std::vector<Run>& runs)
{
	FriBidiLevel highest = 0;
	FriBidiLevel lowestOdd = std::numeric_limits<FriBidiLevel>::max();
	for (const Run& run : runs) {
		highest = std::max(highest, run.level);
		if ((run.level & 1) != 0)
			lowestOdd = std::min(lowestOdd, run.level);
	}
	for (FriBidiLevel level = highest; level >= lowestOdd; level--) {
		for (auto first = runs.begin(); first != runs.end();) {
			if (first->level < level) {
				++first;
				continue;
			}
			auto last = std::find_if(first, runs.end(),
				[level](const Run& run) { return run.level < level; });
			std::reverse(first, last);
			first = last;
		}
	}
}

class Engine {
public:
	Engine()
		:
		fBuffer(hb_buffer_create())
	{
		FcInit();
		FT_Library library;
		if (FT_Init_FreeType(&library) == 0)
			fLibrary.reset(library);
	}

	float Layout(const BFont& font, const char* text, int32 length,
		std::vector<PlacedGlyph>* placed)
	{
		if (text == NULL || length <= 0)
			return 0;
		std::lock_guard<std::mutex> guard(fLock);
		Request* request = _Request(font);
		if (request == NULL)
			return 0;
		Style style = _Style(font);
		fCodepoints.clear();
		const uint8* p = reinterpret_cast<const uint8*>(text);
		const uint8* end = p + strnlen(text, length);
		bool simple = true;
		while (p < end) {
			fCodepoints.push_back(DecodeUtf8(p, end));
			simple = simple && fCodepoints.back() < kFirstShapedCodepoint;
		}
		if (simple)
			return _LayoutSimple(*request, style, placed);
		return _LayoutShaped(*request, style, placed);
	}

	void Height(const BFont& font, font_height* height)
	{
		std::lock_guard<std::mutex> guard(fLock);
		Request* request = _Request(font);
		if (request == NULL) {
			*height = font_height{0, 0, 0};
			return;
		}
		FontFace* face = request->face;
		_SetUp(face, _Style(font));
		const FT_Size_Metrics& metrics = face->face->size->metrics;
		height->ascent = metrics.ascender / 64.0f;
		height->descent = -metrics.descender / 64.0f;
		height->leading = max_c(0.0f,
			(metrics.height - metrics.ascender + metrics.descender) / 64.0f);
	}

	status_t MatchStyle(const char* family, uint16 face, font_style* style)
	{
		std::lock_guard<std::mutex> guard(fLock);
		FcPattern* pattern = FcPatternCreate();
		FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
		FcPatternAddInteger(pattern, FC_WEIGHT,
			(face & B_BOLD_FACE) != 0 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
		FcPatternAddInteger(pattern, FC_SLANT,
			(face & B_ITALIC_FACE) != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
		FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
		FcPattern* match = MatchPattern(pattern);
		if (match == NULL)
			return B_NAME_NOT_FOUND;
		status_t status = B_NAME_NOT_FOUND;
		FcChar8* name;
		if (PatternHasFamily(match, family)
			&& FcPatternGetString(match, FC_STYLE, 0, &name) == FcResultMatch) {
			snprintf(*style, sizeof(font_style), "%s", reinterpret_cast<const char*>(name));
			status = B_OK;
		}
		FcPatternDestroy(match);
		return status;
	}

	bool HasStyle(const char* family, const char* style)
	{
		std::lock_guard<std::mutex> guard(fLock);
		FcPattern* pattern = FcPatternBuild(NULL, FC_FAMILY, FcTypeString, family,
			FC_STYLE, FcTypeString, style, static_cast<char*>(NULL));
		FcObjectSet* objects = FcObjectSetBuild(FC_FILE, static_cast<char*>(NULL));
		FcFontSet* fonts = FcFontList(NULL, pattern, objects);
		bool found = fonts != NULL && fonts->nfont > 0;
		if (fonts != NULL)
			FcFontSetDestroy(fonts);
		FcObjectSetDestroy(objects);
		FcPatternDestroy(pattern);
		return found;
	}

	const std::vector<std::pair<std::string, uint32>>& Families()
	{
		std::lock_guard<std::mutex> guard(fLock);
		if (!fFamiliesListed) {
			_ListFamilies();
			fFamiliesListed = true;
		}
		return fFamilies;
	}

private:
	void _ListFamilies()
	{
		FcPattern* pattern = FcPatternCreate();
		FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SPACING,
			static_cast<char*>(NULL));
		FcFontSet* fonts = FcFontList(NULL, pattern, objects);
		for (int i = 0; fonts != NULL && i < fonts->nfont; i++) {
			FcChar8* name;
			if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch)
				continue;
			std::string family(reinterpret_cast<const char*>(name));
			family.resize(min_c(family.size(), size_t(B_FONT_FAMILY_LENGTH)));
			int spacing = FC_PROPORTIONAL;
			FcPatternGetInteger(fonts->fonts[i], FC_SPACING, 0, &spacing);
			uint32 flags = spacing == FC_MONO ? B_IS_FIXED : 0;
			bool known = false;
			for (auto& entry : fFamilies) {
				if (entry.first == family) {
					entry.second &= flags;
					known = true;
				}
			}
			if (!known)
				fFamilies.emplace_back(family, flags);
		}
		if (fonts != NULL)
			FcFontSetDestroy(fonts);
		FcObjectSetDestroy(objects);
		FcPatternDestroy(pattern);
	}

	float _LayoutSimple(Request& request, const Style& style,
		std::vector<PlacedGlyph>* placed)
	{
		int32 x = 0;
		for (uint32 codepoint : fCodepoints) {
			Source& source = request.simple[codepoint];
			if (source.face == NULL)
				source = _Source(request, codepoint);
			_SetUp(source.face, style);
			const CachedGlyph& cached = _Glyph(source.face, source.index);
			if (placed != NULL)
				placed->push_back({cached.glyph, x, 0});
			x += cached.advance;
		}
		return x;
	}

	float _LayoutShaped(Request& request, const Style& style,
		std::vector<PlacedGlyph>* placed)
	{
		std::vector<Run> runs = _Runs(request);
		OrderVisually(runs);
		hb_buffer_t* buffer = fBuffer.get();
		hb_position_t pen = 0;
		for (const Run& run : runs) {
			_SetUp(run.face, style);
			hb_buffer_clear_contents(buffer);
			// The whole text goes in as context, so letters join across runs.
			hb_buffer_add_codepoints(buffer, fCodepoints.data(), int(fCodepoints.size()),
				unsigned(run.start), run.end - run.start);
			hb_buffer_set_direction(buffer,
				(run.level & 1) != 0 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
			hb_buffer_set_script(buffer, run.script);
			hb_buffer_set_language(buffer, hb_language_get_default());
			hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
			hb_shape(run.face->shaper.get(), buffer, kShapingFeatures,
				unsigned(std::size(kShapingFeatures)));
			unsigned count;
			const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
			const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, NULL);
			for (unsigned i = 0; i < count; i++) {
				if (placed != NULL) {
					placed->push_back({_Glyph(run.face, infos[i].codepoint).glyph,
						RoundToPixels(pen + positions[i].x_offset),
						RoundToPixels(positions[i].y_offset)});
				}
				pen += positions[i].x_advance;
			}
		}
		return RoundToPixels(pen);
	}

	// The text in logical order cut where the face, the direction or the
	// script changes.
	std::vector<Run> _Runs(Request& request)
	{
		std::vector<FriBidiLevel> levels = Levels(fCodepoints);
		std::vector<hb_script_t> scripts = Scripts(fCodepoints);
		std::vector<Run> runs;
		for (int32 i = 0; i < int32(fCodepoints.size()); i++) {
			uint32 codepoint = fCodepoints[i];
			FontFace* face = NULL;
			// A mark stays with the letter it sits on when that face has it.
			if (!runs.empty() && IsMark(codepoint)
				&& FT_Get_Char_Index(runs.back().face->face.get(), codepoint) != 0)
				face = runs.back().face;
			else if (codepoint < kFirstShapedCodepoint && request.simple[codepoint].face != NULL)
				face = request.simple[codepoint].face;
			else
				face = _Source(request, codepoint).face;
			if (!runs.empty() && runs.back().face == face && runs.back().level == levels[i]
				&& runs.back().script == scripts[i]) {
				runs.back().end = i + 1;
				continue;
			}
			runs.push_back({i, i + 1, face, levels[i], scripts[i]});
		}
		return runs;
	}

	// The request's own face when it has the character, otherwise the
	// closest installed font that has it, otherwise the request's face,
	// which draws its missing-glyph box.
	Source _Source(Request& request, uint32 codepoint)
	{
		FT_UInt index = FT_Get_Char_Index(request.face->face.get(), codepoint);
		if (index != 0)
			return {request.face, index};
		auto found = request.fallbacks.find(codepoint);
		if (found == request.fallbacks.end())
			found = request.fallbacks.emplace(codepoint, _FindFallback(request, codepoint)).first;
		if (found->second == NULL)
			return {request.face, 0};
		return {found->second, FT_Get_Char_Index(found->second->face.get(), codepoint)};
	}

	FontFace* _FindFallback(Request& request, uint32 codepoint)
	{
		if (request.candidates == NULL) {
			FcResult result;
			request.candidates.reset(FcFontSort(NULL, request.pattern.get(), FcFalse, NULL,
				&result));
			if (request.candidates == NULL)
				return NULL;
		}
		for (int i = 0; i < request.candidates->nfont; i++) {
			FcPattern* candidate = request.candidates->fonts[i];
			if (!PatternCanStandIn(candidate, codepoint))
				continue;
			FontFace* face = _Face(candidate);
			if (face != NULL && FT_Get_Char_Index(face->face.get(), codepoint) != 0)
				return face;
		}
		return NULL;
	}

	Request* _Request(const BFont& font)
	{
		font_family family;
		font_style style;
		font.GetFamilyAndStyle(&family, &style);
		std::string key = std::string(family) + '\n' + style;
		auto found = fRequests.find(key);
		if (found != fRequests.end())
			return found->second.get();

		auto request = std::make_unique<Request>();
		request->pattern.reset(FcPatternBuild(NULL, FC_FAMILY, FcTypeString, family,
			FC_STYLE, FcTypeString, style, static_cast<char*>(NULL)));
		SubstitutePattern(request->pattern.get());
		FcResult result;
		Pattern match(FcFontMatch(NULL, request->pattern.get(), &result));
		request->face = match != NULL ? _Face(match.get()) : NULL;
		if (request->face == NULL)
			return NULL;
		return fRequests.emplace(key, std::move(request)).first->second.get();
	}

	Style _Style(const BFont& font) const
	{
		double slope = 0;
		if (font.Shear() != 90.0f)
			slope = 1.0 / std::tan(font.Shear() * M_PI / 180.0);
		double uprightSlope = slope;
		if ((font.Face() & B_ITALIC_FACE) != 0)
			uprightSlope += kSyntheticItalicSlope;
		return {int32(max_c(1.0f, font.Size()) * 64 + 0.5f), int32(std::lround(slope * 1000)),
			int32(std::lround(uprightSlope * 1000))};
	}

	// Sets face to the style's size and slant.
	void _SetUp(FontFace* face, const Style& style)
	{
		int32 slope = face->slanted ? style.slope : style.uprightSlope;
		if (face->size == style.size && face->slope == slope)
			return;
		if (face->size != style.size) {
			FT_Set_Char_Size(face->face.get(), 0, style.size, 72, 72);
			face->size = style.size;
		}
		if (face->slope != slope) {
			FT_Matrix matrix = {0x10000, FT_Fixed(slope) * 0x10000 / 1000, 0, 0x10000};
			FT_Set_Transform(face->face.get(), slope != 0 ? &matrix : NULL, NULL);
			face->slope = slope;
		}
		hb_ft_font_changed(face->shaper.get());
	}

	// The face of a font fontconfig found, opened once.
	FontFace* _Face(FcPattern* pattern)
	{
		FcChar8* file;
		int index = 0;
		if (fLibrary == NULL || FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch)
			return NULL;
		FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
		std::string key = std::string(reinterpret_cast<const char*>(file)) + '\n'
			+ std::to_string(index);
		auto found = fFaces.find(key);
		if (found != fFaces.end())
			return found->second.get();

		FT_Face opened;
		if (FT_New_Face(fLibrary.get(), reinterpret_cast<const char*>(file), index, &opened) != 0)
			return NULL;
		auto face = std::make_unique<FontFace>();
		face->face.reset(opened);
		face->shaper.reset(hb_ft_font_create_referenced(opened));
		// Hinted advances, whole pixels as the unshaped glyphs have.
		hb_ft_font_set_load_flags(face->shaper.get(), FT_LOAD_DEFAULT);
		face->slanted = PatternIsSlanted(pattern);
		return fFaces.emplace(key, std::move(face)).first->second.get();
	}

	const CachedGlyph& _Glyph(FontFace* face, FT_UInt index)
	{
		GlyphKey key{face->size, face->slope, index};
		auto found = face->glyphs.find(key);
		if (found != face->glyphs.end())
			return found->second;
		if (face->glyphs.size() >= kMaxCachedGlyphs)
			face->glyphs.clear();

		CachedGlyph cached;
		auto glyph = std::make_shared<Glyph>();
		FT_Face ftFace = face->face.get();
		if (FT_Load_Glyph(ftFace, index, FT_LOAD_DEFAULT) == 0
			&& FT_Render_Glyph(ftFace->glyph, FT_RENDER_MODE_NORMAL) == 0) {
			FT_GlyphSlot slot = ftFace->glyph;
			const FT_Bitmap& bitmap = slot->bitmap;
			glyph->left = slot->bitmap_left;
			glyph->top = slot->bitmap_top;
			glyph->width = bitmap.width;
			glyph->height = bitmap.rows;
			glyph->coverage.resize(size_t(bitmap.width) * bitmap.rows);
			for (unsigned row = 0; row < bitmap.rows; row++) {
				memcpy(glyph->coverage.data() + size_t(row) * bitmap.width,
					bitmap.buffer + ptrdiff_t(row) * bitmap.pitch, bitmap.width);
			}
			cached.advance = int32((slot->advance.x + 32) >> 6);
		}
		cached.glyph = std::move(glyph);
		return face->glyphs.emplace(key, std::move(cached)).first->second;
	}

	std::mutex fLock;
	// Declared before the faces, so that it outlives them.
	FreeType fLibrary;
	// Faces by file and index; requests by family and style.
	std::map<std::string, std::unique_ptr<FontFace>> fFaces;
	std::map<std::string, std::unique_ptr<Request>> fRequests;
	// Scratch for the text being laid out, kept to spare allocations.
	std::vector<uint32> fCodepoints;
	ShaperBuffer fBuffer;
	std::vector<std::pair<std::string, uint32>> fFamilies;
	bool fFamiliesListed = false;
};

Engine& TheEngine()
{
	static Engine engine;
	return engine;
}

}

float TextWidth(const BFont& font, const char* text, int32 length)
{
	return TheEngine().Layout(font, text, length, NULL);
}

float LayoutText(const BFont& font, const char* text, int32 length,
	std::vector<PlacedGlyph>* glyphs)
{
	return TheEngine().Layout(font, text, length, glyphs);
}

void FontHeight(const BFont& font, font_height* height)
{
	TheEngine().Height(font, height);
}

status_t MatchFontStyle(const char* family, uint16 face, font_style* style)
{
	return TheEngine().MatchStyle(family, face, style);
}

bool HasFontStyle(const char* family, const char* style)
{
	return TheEngine().HasStyle(family, style);
}

int32 CountFontFamilies()
{
	return int32(TheEngine().Families().size());
}

status_t GetFontFamily(int32 index, font_family* name, uint32* flags)
{
	const auto& families = TheEngine().Families();
	if (name == NULL || index < 0 || index >= int32(families.size()))
		return B_BAD_VALUE;
	snprintf(*name, sizeof(font_family), "%s", families[index].first.c_str());
	if (flags != NULL)
		*flags = families[index].second;
	return B_OK;
}

}
