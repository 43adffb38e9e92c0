// The defeat screen.
import QtQuick
import Zelk.Screens

EndScene { victory: false }
