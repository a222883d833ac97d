// Base64 and UTF-8 checks guard the reading of the save file.
#include <gtest/gtest.h>

#include "platform/device/Base64.hpp"
#include "platform/device/Utf8.hpp"

namespace kippo::platform {
namespace {

TEST(Base64Test, EncodesWithPaddingAndDecodesBack) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe?", "//4/"}};
    for (auto [bytes, text] : vectors) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), std::string(bytes)) << text;
    }
}

TEST(Base64Test, DecodeRefusesAnythingButThePlainForm) {
    const char* refused[] = {"Zg", "Zg=", "Zm9v\n", " Zm9v", "Zm 9v", "Zm9v\r\n", "Z===", "Zg==Zg==", "Zm9-", "Zm9_"};
    for (const char* text : refused) EXPECT_FALSE(Base64::Decode(text)) << text;
}

TEST(Utf8Test, RefusesMalformedSequences) {
    const std::pair<const char*, bool> cases[] = {
        {"plain", true},
        {"\xc3\xa9t\xc3\xa9", true},          // été
        {"\xe2\x98\x83", true},               // snowman
        {"\xf0\x9f\x8e\xb2", true},           // four bytes
        {"\xff", false},                      // never a UTF-8 byte
        {"\x80", false},                      // lone continuation
        {"\xc3", false},                      // cut short
        {"\xc0\xaf", false},                  // overlong '/'
        {"\xe0\x80\xaf", false},              // overlong, three bytes
        {"\xed\xa0\x80", false},              // UTF-16 surrogate
        {"\xf4\x90\x80\x80", false},          // above U+10FFFF
    };
    for (auto [bytes, valid] : cases) EXPECT_EQ(Utf8::IsValid(bytes), valid) << testing::PrintToString(bytes);
}

}  // namespace
}  // namespace kippo::platform
