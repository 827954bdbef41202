// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/qt/IconPixmap.h"

#include "framework/ModuleResources.h"

#include <QImage>

namespace framework {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return 0;
}

} // namespace

QPixmap IconPixmap(int iconResourceId)
{
    const IconTemplate* icon = FindIconTemplate(iconResourceId);
    if (icon == nullptr) {
        return {};
    }
    QImage image(icon->width, icon->height, QImage::Format_RGB32);
    for (int y = 0; y < icon->height; ++y) {
        const char* row = icon->rows[y];
        for (int x = 0; x < icon->width; ++x) {
            image.setPixel(x, y, 0xFF000000u | icon->colours[HexDigit(row[x])]);
        }
    }
    return QPixmap::fromImage(image);
}

QPixmap IconPixmap(int iconResourceId, qreal devicePixelRatio)
{
    const QPixmap picture = IconPixmap(iconResourceId);
    if (picture.isNull() || devicePixelRatio <= 1.0) {
        return picture;
    }
    const QSize size = (QSizeF(picture.size()) * devicePixelRatio).toSize();
    QPixmap sharp = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    sharp.setDevicePixelRatio(devicePixelRatio);
    return sharp;
}

} // namespace framework
