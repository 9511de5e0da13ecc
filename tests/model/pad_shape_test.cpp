// How each pad shape code is drawn.
#include <gtest/gtest.h>

#include "model/element.h"

namespace veltrica {
namespace {

TEST(PadShapeTest, EveryCodeHasItsForm) {
  using pad_shape::Form;
  const Form expected[] = {Form::None,    Form::Disc,    Form::Polygon, Form::Polygon,
                           Form::Stroke,  Form::Polygon, Form::Polygon, Form::Stroke,
                           Form::Polygon, Form::Polygon, Form::None};
  // The code is the index into the table, so its eleven entries must match the loop's bounds.
  // Codes 1 to 9 draw something; 0 and 10 do not.
  for (int code = 0; code <= 10; ++code) EXPECT_EQ(pad_shape::FormOf(code), expected[code]) << code;
  EXPECT_EQ(pad_shape::FormOf(255), Form::None);
}

}  // namespace
}  // namespace veltrica
