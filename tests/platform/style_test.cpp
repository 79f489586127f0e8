// The layer's widget style: Fusion, with the menu bar's overflow icons made when first drawn.
#include "platform/testing.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <memory>

// Compares the standard icons of the running application's style with those of a newly created
// Fusion style, pixel by pixel at three sizes. It covers both toolbar extension buttons and two
// other icons, so a style that replaces some icons must still match Fusion for the rest.
// QApplication::style() supplies the style under test, so the application must be set up first.
TEST(Style, IconsDrawAsFusionDrawsThem) {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    ASSERT_NE(fusion, nullptr);
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton}) {
        SCOPED_TRACE(static_cast<int>(which));
        const QIcon ours = QApplication::style()->standardIcon(which);
        const QIcon theirs = fusion->standardIcon(which);
        ASSERT_FALSE(ours.isNull());
        EXPECT_EQ(ours.availableSizes(), theirs.availableSizes());
        for (const int size : {8, 16, 32}) {
            const QImage image = ours.pixmap(size).toImage();
            EXPECT_FALSE(image.isNull()) << size;
            EXPECT_EQ(image, theirs.pixmap(size).toImage()) << size;
        }
    }
}
