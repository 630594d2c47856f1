#pragma once
// The pictures of the image buttons that act on a stored recipe or ingredient: a grey raised
// button face of 91 x 22 pixels with a small picture and a word (a printer and Print, scissors
// and Edit, a black cross and Delete), painted in code so they stay sharp at any dpi.

#include <QPixmap>

namespace saporel::ui {

enum class ButtonFace { Print, Edit, Delete };

// The face at 91 x 22 device-independent pixels (twips(1365) x twips(330) on the screen).
QPixmap buttonFacePicture(ButtonFace face);

} // namespace saporel::ui
