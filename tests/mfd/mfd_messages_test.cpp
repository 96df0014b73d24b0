// The message buffer behind the comms history and the annotation it drives, through the MFD
// controller that owns both.
#include <string>

#include "mfd_module/mfd/MFDMessages.h"
#include "tests/mfd/MfdFixture.h"

namespace mfdtest {
namespace {

// Drives a message buffer and reads the result in two places: line by line from the buffer, and as
// the text of the annotation. A new line is in the buffer at once but reaches the annotation with
// the next simulation step, so the tests step before they compare its text. Losing the focus
// empties the annotation without a step, while the buffer goes on collecting. The last test needs
// no controller and gives its buffer no annotation at all.
class MfdMessagesTest : public MfdFixture {
protected:
    void SetUp() override {
        MfdFixture::SetUp();
        controller = ControllerFor("GL-01");
    }
    MFDController* controller = nullptr;
};

TEST_F(MfdMessagesTest, TheAnnotationIsPlacedAndShowsTheNewestLines) {
    const zsim::Annotation* note = world.World().AsAnnotation(controller->GetAnnotation());
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->Exclusive());
    EXPECT_DOUBLE_EQ(note->Size(), 0.75);
    EXPECT_DOUBLE_EQ(note->Colour().x, 1.0);
    EXPECT_DOUBLE_EQ(note->Colour().y, 1.0);
    EXPECT_DOUBLE_EQ(note->Colour().z, 1.0);
    EXPECT_DOUBLE_EQ(note->Left(), 0.75);
    EXPECT_DOUBLE_EQ(note->Top(), 0.25);
    EXPECT_DOUBLE_EQ(note->Right(), 0.95);
    EXPECT_DOUBLE_EQ(note->Bottom(), 0.45);

    Step();
    EXPECT_EQ(AnnotationText(controller), "");  // nothing to show yet
    controller->AddMessage("one");
    controller->AddMessage("two");
    controller->AddMessage("three");
    EXPECT_EQ(AnnotationText(controller), "");  // rewritten by the next step
    Step();
    EXPECT_EQ(AnnotationText(controller), "one\ntwo\nthree\n");
}

TEST_F(MfdMessagesTest, KeepsTenLinesAndShowsFive) {
    // Eleven lines go into room for ten, so the oldest drops out and line n now holds "line n+1".
    // Numbers outside 1 to 10 give an empty string, not null, so callers can print the result
    // unchecked.
    for (int i = 1; i <= 11; ++i) {
        controller->AddMessage(("line " + std::to_string(i)).c_str());
    }
    EXPECT_STREQ(controller->GetMessageLine(1), "line 2");  // the first is gone
    EXPECT_STREQ(controller->GetMessageLine(10), "line 11");
    EXPECT_STREQ(controller->GetMessageLine(11), "");
    EXPECT_STREQ(controller->GetMessageLine(0), "");
    EXPECT_STREQ(controller->GetMessageLine(-3), "");
    Step();
    EXPECT_EQ(AnnotationText(controller), "line 7\nline 8\nline 9\nline 10\nline 11\n");
}

TEST_F(MfdMessagesTest, LongTextsAreCut) {
    // A single line keeps 99 characters. The five lines added below push this one out of the
    // newest five, so the expected annotation starts with the a's.
    controller->AddMessage(std::string(150, 'x').c_str());
    EXPECT_EQ(std::string(controller->GetMessageLine(1)), std::string(99, 'x'));

    // Four lines of 80 fill 324 characters with their newlines: the text stops at 299, inside the
    // fourth line, and the fifth is left out.
    for (char c : std::string("abcde")) {
        controller->AddMessage(std::string(80, c).c_str());
    }
    Step();
    // Three full lines with their newlines take 3 * 81 = 243 characters, which leaves 299 - 243 =
    // 56 for the d's and no closing newline.
    const std::string expected = std::string(80, 'a') + "\n" + std::string(80, 'b') + "\n" +
                                 std::string(80, 'c') + "\n" + std::string(56, 'd');
    EXPECT_EQ(AnnotationText(controller), expected);
    EXPECT_EQ(AnnotationText(controller).size(), 299u);
}

TEST_F(MfdMessagesTest, ABlankLineScrollsInEveryFiveSeconds) {
    // The checks straddle the timer: 4.9 s is just before the first firing, 5.1 s just after it,
    // and 10.1 s just after the second.
    RunFor(4.0);
    controller->AddMessage("Alpha_TWR - Roger GL-01 ");
    RunFor(0.9);
    EXPECT_STREQ(controller->GetMessageLine(2), "");
    RunFor(0.2);  // first firing at 5 s
    EXPECT_STREQ(controller->GetMessageLine(2), " ");
    RunFor(5.0);
    EXPECT_STREQ(controller->GetMessageLine(3), " ");
    EXPECT_EQ(AnnotationText(controller), "Alpha_TWR - Roger GL-01 \n \n \n");
}

TEST_F(MfdMessagesTest, FocusChangesClearAndRestoreTheAnnotation) {
    const OBJHANDLE own = static_cast<OBJHANDLE>(world.FindVessel("GL-01"));
    const OBJHANDLE other = static_cast<OBJHANDLE>(world.FindVessel("GL-02"));
    controller->AddMessage("hello");
    Step();
    ASSERT_EQ(AnnotationText(controller), "hello\n");

    // The vessel gaining the focus comes first, the one losing it second.
    main->FocusChanged(other, own);  // cleared at once, and stays clear
    EXPECT_EQ(AnnotationText(controller), "");
    EXPECT_FALSE(controller->GetMessages()->IsEnabled());
    controller->AddMessage("while away");
    Step();
    EXPECT_EQ(AnnotationText(controller), "");

    main->FocusChanged(nullptr, other);  // neither is ours: nothing changes
    EXPECT_FALSE(controller->GetMessages()->IsEnabled());

    main->FocusChanged(own, other);
    EXPECT_EQ(AnnotationText(controller), "");  // shown again from the next step
    Step();
    // The line added while disabled was stored all the same, so it appears once the focus is back.
    EXPECT_EQ(AnnotationText(controller), "hello\nwhile away\n");
}

TEST(MfdMessagesWithoutAnnotation, CollectsLinesAndShowsNothing) {
    MFDMessages messages(nullptr);
    messages.Enable();
    messages.AddMessage("kept");
    // A null text still takes up a line, an empty one, hence the count of 2 below.
    messages.AddMessage(nullptr);
    messages.Update(1.0);
    messages.Disable();
    EXPECT_EQ(messages.GetLineCount(), 2);
    EXPECT_STREQ(messages.GetMessageLine(1), "kept");
    EXPECT_STREQ(messages.GetMessageLine(2), "");
}

}  // namespace
}  // namespace mfdtest
