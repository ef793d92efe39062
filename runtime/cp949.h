#pragma once

// Conversion between the program's UTF-8 texts and the Korean code page 949 used by the
// function-list file. Built on iconv from the C library.

#include <string>
#include <string_view>

namespace rt {

// Encodes UTF-8 text as code page 949. Throws EEncodingError when the text holds a character
// that code page 949 cannot represent (or is not valid UTF-8); nothing is silently altered.
// The message names the character and its code point ("'😀' (U+1F600) cannot be written in
// code page 949") or, for broken UTF-8, the offending byte ("Invalid UTF-8 byte $FF in text").
std::string utf8ToCp949(std::string_view utf8);

// Decodes code page 949 bytes to UTF-8. Never fails: a byte sequence that is not valid
// code page 949 becomes U+FFFD (the replacement character) and decoding goes on.
std::string cp949ToUtf8(std::string_view bytes);

// How many bytes at the start of `bytes` code page 949 reads as characters: bytes.size() when
// it reads them all. The count ends at the first byte that cp949ToUtf8 would replace by
// U+FFFD, which includes a lead byte at the very end (its trail byte missing).
std::size_t cp949ReadablePrefix(std::string_view bytes);

} // namespace rt
