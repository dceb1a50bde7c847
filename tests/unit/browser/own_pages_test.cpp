#include "browser/own_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace browser {
namespace {

TEST(EscapeHtml, WritesReferencesAndCleansBytes) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain http://a.b/c?d=1", "plain http://a.b/c?d=1"},
      {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
      {"a&b \"q\"", "a&amp;b &quot;q&quot;"},
      {"\u6e38\u620f", "\u6e38\u620f"},                      // well-formed UTF-8 stays
      {std::string("a\xff" "b"), "a\uFFFDb"},                // a stray byte
      {std::string("\xe6\xb8"), "\uFFFD\uFFFD"},             // a cut-off character
      {std::string("\xc0\xbc"), "\uFFFD\uFFFD"},             // an overlong '<' is not let through
      {std::string("x\x01y\x7fz\tw\n"), "xyz\tw\n"},         // controls go, tab and newline stay
  };
  for (const Case& c : cases) EXPECT_EQ(escapeHtml(c.in), c.out) << c.in;
}

TEST(LoadErrorPage, ShowsReasonAndAddressEscaped) {
  const std::string html = loadErrorPageHtml({}, LoadFailure::HostNotFound,
                                             "http://x/<img src=1 onerror=alert(1)>", "Error <b>resolving</b>");
  EXPECT_NE(html.find(describeLoadFailure(LoadFailure::HostNotFound)), std::string::npos);
  EXPECT_NE(html.find("http://x/&lt;img src=1 onerror=alert(1)&gt;"), std::string::npos);
  EXPECT_NE(html.find("Error &lt;b&gt;resolving&lt;/b&gt;"), std::string::npos);
  EXPECT_EQ(html.find("<img"), std::string::npos);
  EXPECT_EQ(html.find("<b>"), std::string::npos);
  EXPECT_NE(html.find("\u5237\u65b0"), std::string::npos);  // names 刷新
}

TEST(LoadErrorPage, EveryFailureHasItsOwnReason) {
  const LoadFailure all[] = {LoadFailure::NoConnection, LoadFailure::HostNotFound, LoadFailure::CertificateRefused,
                             LoadFailure::TimedOut, LoadFailure::Other};
  for (LoadFailure a : all)
    for (LoadFailure b : all) {
      if (a == b) continue;
      EXPECT_STRNE(describeLoadFailure(a), describeLoadFailure(b));
    }
}

TEST(OwnPages, UseTheSkinColours) {
  OwnPageColours colours;
  colours.background = 0x123456;
  colours.text = 0xABCDEF;
  colours.accent = 0x0000FE;
  for (const std::string& html : {stoppedPageHtml(colours), loadErrorPageHtml(colours, LoadFailure::Other, "a", "")}) {
    EXPECT_NE(html.find("background:#123456"), std::string::npos);
    EXPECT_NE(html.find("color:#ABCDEF"), std::string::npos);
    EXPECT_NE(html.find("#0000FE"), std::string::npos);
    EXPECT_NE(html.find("charset=\"utf-8\""), std::string::npos);
  }
  EXPECT_NE(stoppedPageHtml(colours).find("\u505c\u6b62"), std::string::npos);  // says it stopped
}

}  // namespace
}  // namespace browser
