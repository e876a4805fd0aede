#include <QtWidgets/QComboBox>
#include <cstdio>
#include "test_support.h"

namespace quorvel::platform {
namespace {

class ControlsTest : public PlatformTest {};

TEST_F(ControlsTest, Probe) {
    auto a = XamlReader::Load(with_ns("<ComboBox {ns}><x:String>a</x:String></ComboBox>"));
    ASSERT_TRUE(a.has_value()) << a.error().message;
    auto b = XamlReader::Load(
        with_ns("<ComboBox {ns} IsEditable=\"True\"><x:String>a</x:String></ComboBox>"));
    ASSERT_TRUE(b.has_value()) << b.error().message;
    auto c = XamlReader::Load(
        with_ns("<ComboBox {ns} FontFamily=\"Consolas\"><x:String>a</x:String></ComboBox>"));
    ASSERT_TRUE(c.has_value()) << c.error().message;
}

}  // namespace
}  // namespace quorvel::platform
