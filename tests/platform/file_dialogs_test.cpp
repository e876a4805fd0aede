// The save dialog: Qt's own, window-modal, proposing the name; the path comes back only when
// the user confirms.
#include <QtCore/QDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

#include <optional>
#include <string>

#include "test_support.h"

namespace quorvel::platform {
namespace {

// Puts a Grid with one Button in an activated window, because the dialog needs an owner element
// that is in a window.
class SaveDialog : public PlatformTest {
  protected:
    void SetUp() override {
        window_ = Window::Create();
        page_ = load_as<Grid>(with_ns(R"(<Grid {ns}><Button x:Name="Owner"/></Grid>)"));
        expect_ok(window_.Content(page_));
        expect_ok(window_.Activate());
        testing::process_events();
    }
    void TearDown() override {
        expect_ok(window_.Close());
        PlatformTest::TearDown();
    }

    // Looks among the top-level widgets, since show_save_file_dialog() gives back only a status.
    // Hidden dialogs are passed over, so null means that none is on screen, even if a closed one
    // still exists.
    static QFileDialog* open_dialog() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    Window window_;
    Grid page_;
};

TEST_F(SaveDialog, ProposesTheNameAndGivesThePathOnlyWhenConfirmed) {
    const auto owner = value_of(page_.FindNameAs<UIElement>("Owner"));
    const QString folder = QDir::tempPath();
    // A name no file has, or the dialog would ask before replacing it.
    const QString name =
        QStringLiteral("/quorvel-chosen-%1.json").arg(QCoreApplication::applicationPid());
    std::optional<std::string> chosen;
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        // The call returns while the dialog is still open, which lets the test drive it. The path
        // comes later through the callback, so chosen has to outlive the dialog.
        expect_ok(show_save_file_dialog(owner, "Save response body", "users.json",
                                        [&](std::string path) { chosen = std::move(path); }));
        QFileDialog* dialog = open_dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save response body"));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        ASSERT_EQ(dialog->selectedFiles().size(), 1);
        EXPECT_TRUE(dialog->selectedFiles().front().endsWith(QStringLiteral("/users.json")));
        if (confirm) {
            dialog->setDirectory(folder);
            dialog->selectFile(folder + name);
            // accept() is protected in QFileDialog but public in QDialog; being virtual, it still
            // runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();  // as the Save button does
        } else {
            dialog->reject();
        }
        testing::process_events();
        EXPECT_EQ(open_dialog(), nullptr);
    }
    EXPECT_EQ(chosen, QString(folder + name).toStdString());

    // The next dialog starts where the last save went.
    expect_ok(
        show_save_file_dialog(owner, "Save response body", "b.json", [](const std::string&) {}));
    // Only the bare name b.json was given, so the folder can only come from the save confirmed
    // above.
    ASSERT_NE(open_dialog(), nullptr);
    EXPECT_EQ(open_dialog()->directory().absolutePath(), QDir(folder).absolutePath());
    open_dialog()->reject();

    // This Grid is never made the content of a window, so there is nothing for a dialog to be
    // modal to and the call returns an error.
    const auto outside = load_as<Grid>(with_ns(R"(<Grid {ns}/>)"));
    const Status refused = show_save_file_dialog(outside, "t", "n", [](const std::string&) {});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "The element is not in a window.");
}

}  // namespace
}  // namespace quorvel::platform
