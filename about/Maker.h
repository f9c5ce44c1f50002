#pragma once

// Everything the program says about its maker: the About dialog and the version block
// both read it from here. All details are fictional.

namespace about {

struct Maker {
    static constexpr char16_t CompanyName[] = u"Skyloom Software";
    static constexpr char16_t ShortName[] = u"Skyloom";
    static constexpr char16_t Telephone[] = u"0123 456789";
    static constexpr char16_t Mobile[] = u"0123 987654";
    static constexpr char16_t WebAddress[] = u"www.skyloom.example";
    static constexpr char16_t WebUrl[] = u"https://www.skyloom.example/";
    static constexpr char16_t MailAddress[] = u"hi@skyloom.example";

    // The line of further details, in its three pieces.
    static constexpr char16_t DetailsSign[] = u"\u00A9";
    static constexpr char16_t DetailsLeft[] = u"Skyloom";
    static constexpr char16_t DetailsRight[] = u"2025";

    // The logo, a 200 x 119 JPEG compiled into the about library.
    static constexpr char Logo[] = ":/about/logo.jpg";
};

} // namespace about
