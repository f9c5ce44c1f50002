#pragma once

// Everything the program says about its maker: the About dialog and the version block
// both read it from here. All details are fictional.

namespace Maker {

inline constexpr char16_t CompanyName[] = u"Skyloom Software";
inline constexpr char16_t ShortName[] = u"Skyloom";
inline constexpr char16_t Telephone[] = u"0123 456789";
inline constexpr char16_t Mobile[] = u"0123 987654";
inline constexpr char16_t WebAddress[] = u"www.skyloom.example";
inline constexpr char16_t WebUrl[] = u"https://www.skyloom.example/";
inline constexpr char16_t MailAddress[] = u"hi@skyloom.example";

// The line of further details, in its three pieces.
inline constexpr char16_t DetailsSign[] = u"\u00A9";
inline constexpr char16_t DetailsLeft[] = u"Skyloom";
inline constexpr char16_t DetailsRight[] = u"2025";

// The logo, a 200 x 119 JPEG compiled into the about library.
inline constexpr char Logo[] = ":/about/logo.jpg";

} // namespace Maker
