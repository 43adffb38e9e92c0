// Content that is drawn once into a picture, and shown from the picture until it changes. The
// software renderer keeps no text above 64 pixels in its glyph cache: it fills such text as outlines
// every time that part of the screen is drawn again, a good part of a frame for a few large words
// under a fade. Smoothly scaled images cost it much the same. The picture is made at the size the
// window shows it, so it stays as sharp as the content at every stage scale. Qt makes the picture
// in the frame after the one that first shows the content, so use it for content that fades or
// pops in. Other renderers draw the content directly.
import QtQuick
import Zelk.Widgets

Item {
    implicitWidth: childrenRect.x + childrenRect.width
    implicitHeight: childrenRect.y + childrenRect.height

    readonly property real unit: Theme.StageUnit(Window.width, Window.height)

    layer.enabled: GraphicsInfo.api === GraphicsInfo.Software
    layer.smooth: true
    layer.textureSize.width: Math.ceil(width * unit)
    layer.textureSize.height: Math.ceil(height * unit)
}
