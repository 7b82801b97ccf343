// Only web addresses reach the browser: the address comes from an editable settings file.
#include <gtest/gtest.h>

#include "platform/base/Application.h"

namespace {

TEST(Application, OpensOnlyHttpAndHttpsAddresses) {
  kg::Application::SetLaunchBrowser(false);  // record instead of launching
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"HTTP://example.org", true},
      {"http://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
      {"https://exa mple.org", false},
      {"https://example.org/\n--flag", false},
      {"ftp://example.org", false},
  };
  for (const auto& c : cases) {
    const size_t before = kg::Application::openedUrls().size();
    EXPECT_EQ(kg::Application::OpenURL(c.url), c.opens) << c.url;
    EXPECT_EQ(kg::Application::openedUrls().size(), before + (c.opens ? 1 : 0)) << c.url;
  }
}

}  // namespace
