// The victory screen.
import QtQuick
import Zelk.Screens

EndScene { victory: true }
