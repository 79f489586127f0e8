// Tests of the unit captions: every field has one caption per choice, degree signs are the
// single byte 0xB0, and the lookups refuse what lies outside the tables.
#include "engine/unit_captions.h"

#include "engine/units.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

TEST(UnitCaptions, OneCaptionPerChoiceOfEveryField) {
    // insert().second turns false on a repeated id, so two fields sharing one dialog control fail
    // here.
    std::set<int> controls;
    for (int field = 0; field < UnitField::Used; ++field) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(controls.insert(UnitCaptionControl(field)).second);
        // These two fields have no captions of their own: theirs depend on the form and come from
        // AlkalinityCaption. The continue skips the count check, which would expect largest + 1.
        if (field == UnitField::MAlkalinity || field == UnitField::PAlkalinity) {
            EXPECT_EQ(UnitChoiceCount(field), 0);
            continue;
        }
        // Choice 0 counts too, so the flow rate, whose largest choice is 11, has 12 captions and
        // choice 12 yields a null pointer.
        EXPECT_EQ(UnitChoiceCount(field), UnitFieldTable[field].largest + 1);
        for (int choice = 0; choice < UnitChoiceCount(field); ++choice)
            EXPECT_NE(UnitChoiceCaption(field, choice), nullptr) << "choice " << choice;
        EXPECT_EQ(UnitChoiceCaption(field, UnitChoiceCount(field)), nullptr);
        // The epm entry is last and says so.
        if (UnitFieldTable[field].epmChoice >= 0) {
            const std::string epm = UnitChoiceCaption(field, UnitFieldTable[field].epmChoice);
            EXPECT_NE(epm.find("epm"), std::string::npos) << epm;
        }
    }
}

TEST(UnitCaptions, TextsAsTheDialogShowsThem) {
    // The literal is split because a hex escape swallows any hex digits after it: unsplit, the F
    // would join \xB0.
    EXPECT_STREQ(UnitChoiceCaption(UnitField::Calcium, 2), "(as \xB0"
                                                           "Fr)");
    EXPECT_STREQ(UnitChoiceCaption(UnitField::Temperature, 1), "(as \xB0"
                                                               "C)");
    EXPECT_STREQ(UnitChoiceCaption(UnitField::Temperature, 2), "(as \xB0"
                                                               "K)");
    EXPECT_STREQ(UnitChoiceCaption(UnitField::SystemVolume, 0), "gal "); // trailing blank
    EXPECT_STREQ(UnitChoiceCaption(UnitField::FlowRate, 11), "Imp gpd");
    EXPECT_STREQ(UnitChoiceCaption(UnitField::Zinc, 5), "(epm)");
    // 4 + 1 + 3 bytes; a degree sign in UTF-8 takes two bytes and would give 9.
    EXPECT_EQ(std::strlen(UnitChoiceCaption(UnitField::Sodium, 3)), 8u); // "(as " 0xB0 "Fr)"
    EXPECT_EQ(UnitCaptionControl(UnitField::Manganese), 1267);
    EXPECT_EQ(UnitChoiceCaption(-1, 0), nullptr);
    EXPECT_EQ(UnitChoiceCaption(UnitField::Used, 0), nullptr);
    // The control lookup refuses with 0, the caption lookups with a null pointer.
    EXPECT_EQ(UnitCaptionControl(30), 0);
}

// Forms count from 1, unlike choices, so 0 is refused as 8 is. The flag picks the row: form 2
// reads HCO3 or CO3.
TEST(UnitCaptions, AlkalinityRowsByForm) {
    EXPECT_STREQ(AlkalinityCaption(2, false), "(as HCO3)");
    EXPECT_STREQ(AlkalinityCaption(2, true), "(as CO3)");
    EXPECT_STREQ(AlkalinityCaption(3, true), "(cor. CO3)");
    EXPECT_STREQ(AlkalinityCaption(7, false), "(as \xB0"
                                              "Ger)");
    EXPECT_EQ(AlkalinityCaption(0, false), nullptr);
    EXPECT_EQ(AlkalinityCaption(8, true), nullptr);
}

} // namespace
