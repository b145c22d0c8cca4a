#include <gtest/gtest.h>

#include <string>

#include <Entry.h>
#include <Message.h>
#include <Messenger.h>

#include "MessagePrivate.h"

namespace {

// One value of every kind the kit carries, under a name each.
BMessage EveryType()
{
	BMessage message('test');
	message.AddInt8("int8", -8);
	message.AddUInt8("uint8", 250);
	message.AddInt16("int16", -1600);
	message.AddUInt16("uint16", 65000);
	message.AddInt32("int32", -320000);
	message.AddUInt32("uint32", 4000000000u);
	message.AddInt64("int64", -(1LL << 40));
	message.AddUInt64("uint64", 1ULL << 63);
	message.AddBool("bool", true);
	message.AddFloat("float", 2.5f);
	message.AddDouble("double", -1e100);
	message.AddString("string", "it's $HOME `x`\n\xff\xfe");
	message.AddPointer("pointer", &message);
	message.AddPoint("point", BPoint(3, -4));
	message.AddRect("rect", BRect(1, 2, 30, 40));
	entry_ref ref(7, 1234, "name \"quoted\"");
	message.AddRef("ref", &ref);
	message.AddMessenger("messenger", BMessenger());
	const char raw[] = {0, 1, 2, 3};
	message.AddData("raw", B_RAW_TYPE, raw, sizeof(raw), false);
	BMessage inner('innr');
	inner.AddString("deep", "value");
	message.AddMessage("message", &inner);
	return message;
}

// The value found under name; not finding it fails the test.
template<typename T>
T Found(const BMessage& message, status_t (BMessage::*find)(const char*, T*) const,
	const char* name)
{
	T value{};
	EXPECT_EQ(B_OK, (message.*find)(name, &value)) << name;
	return value;
}

void ExpectEveryType(const BMessage& message)
{
	EXPECT_EQ(uint32('test'), message.what);
	EXPECT_EQ(-8, Found(message, &BMessage::FindInt8, "int8"));
	EXPECT_EQ(250, Found(message, &BMessage::FindUInt8, "uint8"));
	EXPECT_EQ(-1600, Found(message, &BMessage::FindInt16, "int16"));
	EXPECT_EQ(65000, Found(message, &BMessage::FindUInt16, "uint16"));
	EXPECT_EQ(-320000, Found(message, &BMessage::FindInt32, "int32"));
	EXPECT_EQ(4000000000u, Found(message, &BMessage::FindUInt32, "uint32"));
	EXPECT_EQ(-(1LL << 40), Found(message, &BMessage::FindInt64, "int64"));
	EXPECT_EQ(1ULL << 63, Found(message, &BMessage::FindUInt64, "uint64"));
	EXPECT_TRUE(Found(message, &BMessage::FindBool, "bool"));
	EXPECT_EQ(2.5f, Found(message, &BMessage::FindFloat, "float"));
	EXPECT_EQ(-1e100, Found(message, &BMessage::FindDouble, "double"));
	EXPECT_STREQ("it's $HOME `x`\n\xff\xfe", message.GetString("string"));
	EXPECT_NE(nullptr, Found(message, &BMessage::FindPointer, "pointer"));
	EXPECT_EQ(BPoint(3, -4), Found(message, &BMessage::FindPoint, "point"));
	EXPECT_EQ(BRect(1, 2, 30, 40), Found(message, &BMessage::FindRect, "rect"));
	EXPECT_EQ(entry_ref(7, 1234, "name \"quoted\""), Found(message, &BMessage::FindRef, "ref"));
	EXPECT_FALSE(Found(message, &BMessage::FindMessenger, "messenger").IsValid());
	const void* raw;
	ssize_t size;
	ASSERT_EQ(B_OK, message.FindData("raw", B_RAW_TYPE, &raw, &size));
	ASSERT_EQ(4, size);
	EXPECT_EQ(3, static_cast<const char*>(raw)[3]);
	BMessage inner = Found(message, &BMessage::FindMessage, "message");
	EXPECT_EQ(uint32('innr'), inner.what);
	EXPECT_STREQ("value", inner.GetString("deep"));
}

// The drop information travels outside the fields, with the copies.
void ExpectDropped(const BMessage& message)
{
	EXPECT_TRUE(message.WasDropped());
	BPoint offset;
	EXPECT_EQ(BPoint(100, 200), message.DropPoint(&offset));
	EXPECT_EQ(BPoint(5, 6), offset);
}

}

TEST(Message, EveryTypeAndTheDropReadBackAndSurviveIndependentCopiesAndFlattening)
{
	BMessage message = EveryType();
	ExpectEveryType(message);
	EXPECT_FALSE(message.WasDropped());
	const int32 fields = message.CountNames(B_ANY_TYPE);
	BPrivate::MessageAccess::SetDropped(&message, BPoint(100, 200), BPoint(5, 6));
	EXPECT_EQ(fields, message.CountNames(B_ANY_TYPE));

	BMessage copy(message);
	ExpectEveryType(copy);
	ExpectDropped(copy);
	BMessage assigned;
	assigned = message;
	ExpectEveryType(assigned);
	assigned = assigned;
	ExpectEveryType(assigned);
	// Changing a copy leaves the original as it was.
	copy.ReplaceString("string", "second");
	copy.AddInt32("extra", 1);
	copy.what = 'copy';
	assigned.MakeEmpty();
	ExpectEveryType(message);
	EXPECT_FALSE(message.HasInt32("extra"));

	std::string buffer(message.FlattenedSize(), '\0');
	ASSERT_EQ(B_OK, message.Flatten(buffer.data(), buffer.size()));
	BMessage restored;
	ASSERT_EQ(B_OK, restored.Unflatten(buffer.data()));
	ExpectEveryType(restored);
	ExpectDropped(restored);
	EXPECT_EQ(fields, restored.CountNames(B_ANY_TYPE));
	// Too small a buffer is refused rather than overrun.
	EXPECT_EQ(B_BAD_VALUE, message.Flatten(buffer.data(), buffer.size() - 1));
}

TEST(Message, ErrorsSayWhatIsWrong)
{
	BMessage message;
	message.AddInt32("number", 5);
	int32 number = 0;
	int16 small;
	const char* string;
	EXPECT_EQ(B_NAME_NOT_FOUND, message.FindInt32("other", &number));
	EXPECT_EQ(B_BAD_INDEX, message.FindInt32("number", 1, &number));
	EXPECT_EQ(B_BAD_INDEX, message.FindInt32("number", -1, &number));
	// Another type is an error, never the same bytes read another way.
	EXPECT_EQ(B_BAD_TYPE, message.FindInt16("number", &small));
	EXPECT_EQ(B_BAD_TYPE, message.FindString("number", &string));
	EXPECT_EQ(B_BAD_TYPE, message.AddString("number", "five"));
	EXPECT_EQ(B_BAD_TYPE, message.ReplaceFloat("number", 1.0f));
	EXPECT_EQ(B_NAME_NOT_FOUND, message.ReplaceInt32("other", 1));
	EXPECT_EQ(B_BAD_INDEX, message.ReplaceInt32("number", 3, 1));
	EXPECT_EQ(B_BAD_VALUE, message.AddString(NULL, "x"));
	EXPECT_EQ(B_BAD_VALUE, message.AddString("x", NULL));
	EXPECT_EQ(B_BAD_VALUE, message.AddRef("x", NULL));
	// A fixed-size field takes only values of its size.
	const int16 two = 2;
	EXPECT_EQ(B_BAD_VALUE, message.AddData("number", B_INT32_TYPE, &two, sizeof(two)));
	EXPECT_EQ(5, message.GetInt32("number", 0));

	// Defaults stand in for missing and mistyped fields alike.
	EXPECT_EQ(-1, message.GetInt32("missing", -1));
	EXPECT_EQ(7.0f, message.GetFloat("number", 7.0f));
	EXPECT_TRUE(message.GetBool("number", true));
	EXPECT_STREQ("none", message.GetString("number", "none"));
	EXPECT_FALSE(message.HasString("number"));
	EXPECT_TRUE(message.HasInt32("number"));
	EXPECT_FALSE(message.HasInt32("number", 1));
}

TEST(Message, RawBytesUnderATypeAreCheckedBeforeUse)
{
	BMessage message;
	const char unterminated[] = {'a', 'b'};
	message.AddData("text", B_STRING_TYPE, unterminated, sizeof(unterminated), false);
	const char* string;
	EXPECT_EQ(B_BAD_DATA, message.FindString("text", &string));

	const uint8 two = 2;
	message.AddData("flag", B_BOOL_TYPE, &two, sizeof(two));
	EXPECT_TRUE(message.GetBool("flag"));

	const char junk[] = "not a message at all";
	message.AddData("inner", B_MESSAGE_TYPE, junk, sizeof(junk), false);
	BMessage inner;
	EXPECT_EQ(B_NOT_A_MESSAGE, message.FindMessage("inner", &inner));

	// A flattened message cut short is bad data, not a crash.
	BMessage full = EveryType();
	std::string flat(full.FlattenedSize(), '\0');
	full.Flatten(flat.data(), flat.size());
	message.AddData("cut", B_MESSAGE_TYPE, flat.data(), flat.size() / 2, false);
	EXPECT_EQ(B_BAD_DATA, message.FindMessage("cut", &inner));
	EXPECT_EQ(B_NOT_A_MESSAGE, inner.Unflatten(junk));
}

TEST(Message, ValuesKeepTheirIndexesAndFieldsAreListedRenamedAndRemoved)
{
	BMessage message;
	EXPECT_TRUE(message.IsEmpty());
	for (int32 i = 0; i < 4; i++)
		message.AddInt32("event", 100 + i);
	message.AddString("name", "a");
	const char* first;
	ASSERT_EQ(B_OK, message.FindString("name", &first));
	// Pointers into the message survive additions.
	for (int i = 0; i < 100; i++)
		message.AddString("name", "more");
	EXPECT_STREQ("a", first);

	ASSERT_EQ(B_OK, message.ReplaceInt32("event", 2, 7));
	ASSERT_EQ(B_OK, message.RemoveData("event", 0));
	type_code type;
	int32 count;
	ASSERT_EQ(B_OK, message.GetInfo("event", &type, &count));
	EXPECT_EQ(uint32(B_INT32_TYPE), type);
	EXPECT_EQ(3, count);
	int32 value;
	message.FindInt32("event", 0, &value);
	EXPECT_EQ(101, value);
	message.FindInt32("event", 1, &value);
	EXPECT_EQ(7, value);
	// The field goes when its last value does.
	for (int i = 0; i < 3; i++)
		ASSERT_EQ(B_OK, message.RemoveData("event"));
	EXPECT_EQ(B_NAME_NOT_FOUND, message.GetInfo("event", &type, &count));
	EXPECT_EQ(B_NAME_NOT_FOUND, message.RemoveData("event"));

	message.AddInt32("a", 1);
	message.AddInt32("c", 2);
	EXPECT_EQ(3, message.CountNames(B_ANY_TYPE));
	EXPECT_EQ(2, message.CountNames(B_INT32_TYPE));
	char* name;
	ASSERT_EQ(B_OK, message.GetInfo(B_INT32_TYPE, 1, &name, &type));
	EXPECT_STREQ("c", name);
	EXPECT_EQ(B_BAD_INDEX, message.GetInfo(B_INT32_TYPE, 2, &name, &type));
	EXPECT_EQ(B_BAD_TYPE, message.GetInfo(B_FLOAT_TYPE, 0, &name, &type));

	EXPECT_EQ(B_NAME_IN_USE, message.Rename("a", "c"));
	ASSERT_EQ(B_OK, message.Rename("a", "renamed"));
	EXPECT_EQ(1, message.GetInt32("renamed", 0));
	EXPECT_FALSE(message.HasInt32("a"));
	// Removed by the name GetInfo hands out, which goes with the field.
	ASSERT_EQ(B_OK, message.GetInfo(B_INT32_TYPE, 0, &name, &type));
	ASSERT_EQ(B_OK, message.RemoveName(name));
	EXPECT_FALSE(message.HasInt32("renamed"));
	EXPECT_EQ(2, message.CountNames(B_ANY_TYPE));
	ASSERT_EQ(B_OK, message.RemoveName("name"));
	EXPECT_EQ(B_NAME_NOT_FOUND, message.RemoveName("name"));

	message.what = 'keep';
	message.MakeEmpty();
	EXPECT_TRUE(message.IsEmpty());
	EXPECT_EQ(uint32('keep'), message.what);
}
