// A field of a lobby form: the menus' own form field (caption, framed text, secret and digit-only
// forms), under the name the lobby scenes use.
import QtQuick
import Zelk.Screens

FormField {}
