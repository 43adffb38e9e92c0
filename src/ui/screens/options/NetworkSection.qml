// The account section: the sign-in form, the two-factor form, the progress panel and who is
// signed in. Exactly one shows, after the section's `panel`; all behaviour is the section's.
import QtQuick
import Zelk.Widgets
import Zelk.Screens

Item {
    id: view
    property OptionsSectionNetwork section
    property OptionsOverlay overlay
    function t(key: string): string { return overlay.text(key, overlay.textRevision) }

    Connections {
        target: view.section
        function onClearPassword() { password.text = "" }
        function onClearCode() { code.text = "" }
        function onFocusCode() { if (code.visible && code.editable) code.input.forceActiveFocus() }
    }
    function returnKey() {
        view.section.OnReturnKey(password.text, code.text, password.input.activeFocus,
                                 userName.input.activeFocus, code.input.activeFocus)
    }
    Keys.onReleased: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            view.returnKey()
            event.accepted = true
        }
    }

    Text {
        id: intro
        anchors { left: parent.left; right: parent.right; top: parent.top }
        text: view.t("Login-Intro")
        color: Theme.muted
        font.family: Theme.controlFamily
        font.pixelSize: Theme.bodySize
        wrapMode: Text.WordWrap
    }

    // ---- sign in ----
    Column {
        objectName: "optLoginPanel"
        anchors { left: parent.left; top: intro.bottom; topMargin: 32 }
        width: Math.min(parent.width, 900)
        spacing: 24
        visible: view.section.panel === OptionsSectionNetwork.LoginPanel

        FormField {
            id: userName
            objectName: "optLoginUser"
            width: parent.width
            label: view.t("Login-Username")
            editable: view.section.inputsUsable
            value: view.section.userName
            onEdited: (value) => view.section.OnUsernameOrPasswordChanged(value, password.text.length)
            Keys.onReleased: (event) => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) { view.returnKey(); event.accepted = true }
            }
        }
        FormField {
            id: password
            objectName: "optLoginPassword"
            width: parent.width
            label: view.t("Login-Password")
            secret: true
            editable: view.section.inputsUsable
            maximumLength: 256
            onEdited: (value) => view.section.OnUsernameOrPasswordChanged(userName.text, value.length)
            Keys.onReleased: (event) => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) { view.returnKey(); event.accepted = true }
            }
        }
        Row {
            spacing: 24
            ActionButton {
                objectName: "optLoginSignIn"
                width: 360
                primary: true
                enabled: view.section.signInUsable
                text: view.t("Login-Sign-In")
                onClicked: view.section.OnLoginButton(password.text)
            }
            ActionButton {
                objectName: "optLoginAccount"
                width: 420
                visible: view.section.accountSiteKnown
                text: view.t("Login-Account")
                onClicked: view.section.OnAccountButton()
            }
        }
    }

    // ---- the second step ----
    Column {
        objectName: "optTwofactorPanel"
        anchors { left: parent.left; top: intro.bottom; topMargin: 32 }
        width: Math.min(parent.width, 900)
        spacing: 24
        visible: view.section.panel === OptionsSectionNetwork.TwofactorPanel

        Text {
            width: parent.width
            text: view.t("Login-Twofactor-Prompt")
            color: Theme.text
            font.family: Theme.controlFamily
            font.pixelSize: Theme.bodySize
            wrapMode: Text.WordWrap
        }
        FormField {
            id: code
            objectName: "optTwofactorCode"
            width: 420
            editable: view.section.codeUsable
            maximumLength: 6
            onEdited: (value) => view.section.On2FACodeChanged(value)
            Keys.onReleased: (event) => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) { view.returnKey(); event.accepted = true }
            }
        }
        Flow {
            width: parent.width
            spacing: 24
            ActionButton {
                objectName: "optTwofactorConfirm"
                width: 300
                primary: true
                enabled: view.section.confirmUsable
                text: view.t("Login-Twofactor-Confirm")
                onClicked: view.section.OnConfirm2FAButton(code.text)
            }
            ActionButton {
                objectName: "optTwofactorEmail"
                width: 480
                text: view.t("Login-Twofactor-Email")
                onClicked: view.section.OnRequest2FAEmailButton()
            }
            ActionButton {
                objectName: "optTwofactorCancel"
                width: 300
                text: view.t("Dialog-Cancel")
                onClicked: view.section.OnCancel2FAButton()
            }
        }
    }

    // ---- working ----
    Column {
        objectName: "optLoginProgress"
        anchors.centerIn: parent
        spacing: 28
        visible: view.section.panel === OptionsSectionNetwork.ProgressPanel
        BusyRing { anchors.horizontalCenter: parent.horizontalCenter }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.t("Login-In-Progress")
            color: Theme.text
            font.family: Theme.controlFamily
            font.pixelSize: Theme.bodySize
        }
    }

    // ---- signed in ----
    Column {
        objectName: "optLoggedInPanel"
        anchors { left: parent.left; top: intro.bottom; topMargin: 32 }
        width: Math.min(parent.width, 900)
        spacing: 24
        visible: view.section.panel === OptionsSectionNetwork.LoggedInPanel
        Text {
            text: view.t("Login-Signed-In-As")
            color: Theme.muted
            font.family: Theme.controlFamily
            font.pixelSize: Theme.bodySize
        }
        Text {
            objectName: "optLoggedInName"
            width: parent.width
            text: view.section.userNameDisplay
            color: Theme.fate
            font.family: Theme.titleFamily
            font.pixelSize: Theme.headingSize
            elide: Text.ElideRight
        }
        Row {
            spacing: 24
            ActionButton {
                objectName: "optLoginSignOut"
                width: 360
                enabled: view.section.signOutUsable
                text: view.t("Login-Sign-Out")
                onClicked: view.section.OnLogoutButton()
            }
            ActionButton {
                width: 420
                visible: view.section.accountSiteKnown
                text: view.t("Login-Account")
                onClicked: view.section.OnAccountButton()
            }
        }
    }

    // ---- the notice of a refused sign-in ----
    Item {
        anchors.fill: parent
        visible: view.section.loginFailedShown
        MouseArea { anchors.fill: parent }
        Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.55); radius: Theme.radius }
        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 40, 900)
            height: notice.implicitHeight + 80
            radius: Theme.radius * 2
            color: Theme.panel
            border.color: Theme.foe
            border.width: 3
            Column {
                id: notice
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 40 }
                spacing: 24
                Text {
                    width: parent.width
                    text: view.t("Login-Failed-Title")
                    color: Theme.text
                    font.family: Theme.titleFamily
                    font.pixelSize: Theme.headingSize
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
                Text {
                    width: parent.width
                    text: view.t("Login-Failed-Body")
                    color: Theme.muted
                    font.family: Theme.controlFamily
                    font.pixelSize: Theme.bodySize
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
                ActionButton {
                    objectName: "optLoginFailedOk"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 300
                    primary: true
                    text: view.t("Dialog-OK")
                    onClicked: view.section.OnConfirmLoginFailed()
                }
            }
        }
    }
}
