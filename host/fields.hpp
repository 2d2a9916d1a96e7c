// Lists a record's members once, so it can be written out (and read) under its field names.
#pragma once

// Applies a macro to each name in a list at compile time, which is how one list of members becomes
// one visitor call per member. GUNSIM_FIELDS hands its list to GUNSIM_FOR_EACH, which counts the
// names through GUNSIM_FE_PICK and starts the GUNSIM_FE_ macro of that number. That macro works
// down to GUNSIM_FE_1, so the calls come out in list order. A list must hold from 1 to 64 names.
#define GUNSIM_FE_1(m, x) m(x)
// Each step applies m to the first name and passes the rest to the macro one lower: GUNSIM_FE_3(m,
// a, b, c) becomes m(a) m(b) m(c). The steps need separate names because the preprocessor does not
// expand a macro again inside its own expansion. Nothing is put between the results, so m has to
// bring its own semicolon.
#define GUNSIM_FE_2(m, x, ...) m(x) GUNSIM_FE_1(m, __VA_ARGS__)
#define GUNSIM_FE_3(m, x, ...) m(x) GUNSIM_FE_2(m, __VA_ARGS__)
#define GUNSIM_FE_4(m, x, ...) m(x) GUNSIM_FE_3(m, __VA_ARGS__)
#define GUNSIM_FE_5(m, x, ...) m(x) GUNSIM_FE_4(m, __VA_ARGS__)
#define GUNSIM_FE_6(m, x, ...) m(x) GUNSIM_FE_5(m, __VA_ARGS__)
#define GUNSIM_FE_7(m, x, ...) m(x) GUNSIM_FE_6(m, __VA_ARGS__)
#define GUNSIM_FE_8(m, x, ...) m(x) GUNSIM_FE_7(m, __VA_ARGS__)
#define GUNSIM_FE_9(m, x, ...) m(x) GUNSIM_FE_8(m, __VA_ARGS__)
#define GUNSIM_FE_10(m, x, ...) m(x) GUNSIM_FE_9(m, __VA_ARGS__)
#define GUNSIM_FE_11(m, x, ...) m(x) GUNSIM_FE_10(m, __VA_ARGS__)
#define GUNSIM_FE_12(m, x, ...) m(x) GUNSIM_FE_11(m, __VA_ARGS__)
#define GUNSIM_FE_13(m, x, ...) m(x) GUNSIM_FE_12(m, __VA_ARGS__)
#define GUNSIM_FE_14(m, x, ...) m(x) GUNSIM_FE_13(m, __VA_ARGS__)
#define GUNSIM_FE_15(m, x, ...) m(x) GUNSIM_FE_14(m, __VA_ARGS__)
#define GUNSIM_FE_16(m, x, ...) m(x) GUNSIM_FE_15(m, __VA_ARGS__)
#define GUNSIM_FE_17(m, x, ...) m(x) GUNSIM_FE_16(m, __VA_ARGS__)
#define GUNSIM_FE_18(m, x, ...) m(x) GUNSIM_FE_17(m, __VA_ARGS__)
#define GUNSIM_FE_19(m, x, ...) m(x) GUNSIM_FE_18(m, __VA_ARGS__)
#define GUNSIM_FE_20(m, x, ...) m(x) GUNSIM_FE_19(m, __VA_ARGS__)
#define GUNSIM_FE_21(m, x, ...) m(x) GUNSIM_FE_20(m, __VA_ARGS__)
#define GUNSIM_FE_22(m, x, ...) m(x) GUNSIM_FE_21(m, __VA_ARGS__)
#define GUNSIM_FE_23(m, x, ...) m(x) GUNSIM_FE_22(m, __VA_ARGS__)
#define GUNSIM_FE_24(m, x, ...) m(x) GUNSIM_FE_23(m, __VA_ARGS__)
#define GUNSIM_FE_25(m, x, ...) m(x) GUNSIM_FE_24(m, __VA_ARGS__)
#define GUNSIM_FE_26(m, x, ...) m(x) GUNSIM_FE_25(m, __VA_ARGS__)
#define GUNSIM_FE_27(m, x, ...) m(x) GUNSIM_FE_26(m, __VA_ARGS__)
#define GUNSIM_FE_28(m, x, ...) m(x) GUNSIM_FE_27(m, __VA_ARGS__)
#define GUNSIM_FE_29(m, x, ...) m(x) GUNSIM_FE_28(m, __VA_ARGS__)
#define GUNSIM_FE_30(m, x, ...) m(x) GUNSIM_FE_29(m, __VA_ARGS__)
#define GUNSIM_FE_31(m, x, ...) m(x) GUNSIM_FE_30(m, __VA_ARGS__)
#define GUNSIM_FE_32(m, x, ...) m(x) GUNSIM_FE_31(m, __VA_ARGS__)
#define GUNSIM_FE_33(m, x, ...) m(x) GUNSIM_FE_32(m, __VA_ARGS__)
#define GUNSIM_FE_34(m, x, ...) m(x) GUNSIM_FE_33(m, __VA_ARGS__)
#define GUNSIM_FE_35(m, x, ...) m(x) GUNSIM_FE_34(m, __VA_ARGS__)
#define GUNSIM_FE_36(m, x, ...) m(x) GUNSIM_FE_35(m, __VA_ARGS__)
#define GUNSIM_FE_37(m, x, ...) m(x) GUNSIM_FE_36(m, __VA_ARGS__)
#define GUNSIM_FE_38(m, x, ...) m(x) GUNSIM_FE_37(m, __VA_ARGS__)
#define GUNSIM_FE_39(m, x, ...) m(x) GUNSIM_FE_38(m, __VA_ARGS__)
#define GUNSIM_FE_40(m, x, ...) m(x) GUNSIM_FE_39(m, __VA_ARGS__)
#define GUNSIM_FE_41(m, x, ...) m(x) GUNSIM_FE_40(m, __VA_ARGS__)
#define GUNSIM_FE_42(m, x, ...) m(x) GUNSIM_FE_41(m, __VA_ARGS__)
#define GUNSIM_FE_43(m, x, ...) m(x) GUNSIM_FE_42(m, __VA_ARGS__)
#define GUNSIM_FE_44(m, x, ...) m(x) GUNSIM_FE_43(m, __VA_ARGS__)
#define GUNSIM_FE_45(m, x, ...) m(x) GUNSIM_FE_44(m, __VA_ARGS__)
#define GUNSIM_FE_46(m, x, ...) m(x) GUNSIM_FE_45(m, __VA_ARGS__)
#define GUNSIM_FE_47(m, x, ...) m(x) GUNSIM_FE_46(m, __VA_ARGS__)
#define GUNSIM_FE_48(m, x, ...) m(x) GUNSIM_FE_47(m, __VA_ARGS__)
#define GUNSIM_FE_49(m, x, ...) m(x) GUNSIM_FE_48(m, __VA_ARGS__)
#define GUNSIM_FE_50(m, x, ...) m(x) GUNSIM_FE_49(m, __VA_ARGS__)
#define GUNSIM_FE_51(m, x, ...) m(x) GUNSIM_FE_50(m, __VA_ARGS__)
#define GUNSIM_FE_52(m, x, ...) m(x) GUNSIM_FE_51(m, __VA_ARGS__)
#define GUNSIM_FE_53(m, x, ...) m(x) GUNSIM_FE_52(m, __VA_ARGS__)
#define GUNSIM_FE_54(m, x, ...) m(x) GUNSIM_FE_53(m, __VA_ARGS__)
#define GUNSIM_FE_55(m, x, ...) m(x) GUNSIM_FE_54(m, __VA_ARGS__)
#define GUNSIM_FE_56(m, x, ...) m(x) GUNSIM_FE_55(m, __VA_ARGS__)
#define GUNSIM_FE_57(m, x, ...) m(x) GUNSIM_FE_56(m, __VA_ARGS__)
#define GUNSIM_FE_58(m, x, ...) m(x) GUNSIM_FE_57(m, __VA_ARGS__)
#define GUNSIM_FE_59(m, x, ...) m(x) GUNSIM_FE_58(m, __VA_ARGS__)
#define GUNSIM_FE_60(m, x, ...) m(x) GUNSIM_FE_59(m, __VA_ARGS__)
#define GUNSIM_FE_61(m, x, ...) m(x) GUNSIM_FE_60(m, __VA_ARGS__)
#define GUNSIM_FE_62(m, x, ...) m(x) GUNSIM_FE_61(m, __VA_ARGS__)
#define GUNSIM_FE_63(m, x, ...) m(x) GUNSIM_FE_62(m, __VA_ARGS__)
// The longest list supported. Room for one more name takes three changes together: a GUNSIM_FE_65
// here, a _65 before NAME in GUNSIM_FE_PICK, and GUNSIM_FE_65 at the head of the names in
// GUNSIM_FOR_EACH.
#define GUNSIM_FE_64(m, x, ...) m(x) GUNSIM_FE_63(m, __VA_ARGS__)
// Yields its 65th argument, whatever the first 64 are; the trailing dots swallow what is left
// over.
#define GUNSIM_FE_PICK(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, \
                       _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32,  \
                       _33, _34, _35, _36, _37, _38, _39, _40, _41, _42, _43, _44, _45, _46, _47,  \
                       _48, _49, _50, _51, _52, _53, _54, _55, _56, _57, _58, _59, _60, _61, _62,  \
                       _63, _64, NAME, ...)                                                        \
    NAME
// The member names push the descending GUNSIM_FE_ names to the right, so the one landing in 65th
// place carries the count. With a, b, c in front, GUNSIM_FE_64 to GUNSIM_FE_4 fill places 4 to 64
// and GUNSIM_FE_3 is picked, then called with (m, a, b, c). The descending order and the lack of
// gaps are what make this work. With 65 members the 65th member itself would be picked, and an
// empty list would pick GUNSIM_FE_1 with a blank name; neither gives a usable expansion.
#define GUNSIM_FOR_EACH(m, ...)                                                             \
    GUNSIM_FE_PICK(                                                                         \
        __VA_ARGS__, GUNSIM_FE_64, GUNSIM_FE_63, GUNSIM_FE_62, GUNSIM_FE_61, GUNSIM_FE_60,  \
        GUNSIM_FE_59, GUNSIM_FE_58, GUNSIM_FE_57, GUNSIM_FE_56, GUNSIM_FE_55, GUNSIM_FE_54, \
        GUNSIM_FE_53, GUNSIM_FE_52, GUNSIM_FE_51, GUNSIM_FE_50, GUNSIM_FE_49, GUNSIM_FE_48, \
        GUNSIM_FE_47, GUNSIM_FE_46, GUNSIM_FE_45, GUNSIM_FE_44, GUNSIM_FE_43, GUNSIM_FE_42, \
        GUNSIM_FE_41, GUNSIM_FE_40, GUNSIM_FE_39, GUNSIM_FE_38, GUNSIM_FE_37, GUNSIM_FE_36, \
        GUNSIM_FE_35, GUNSIM_FE_34, GUNSIM_FE_33, GUNSIM_FE_32, GUNSIM_FE_31, GUNSIM_FE_30, \
        GUNSIM_FE_29, GUNSIM_FE_28, GUNSIM_FE_27, GUNSIM_FE_26, GUNSIM_FE_25, GUNSIM_FE_24, \
        GUNSIM_FE_23, GUNSIM_FE_22, GUNSIM_FE_21, GUNSIM_FE_20, GUNSIM_FE_19, GUNSIM_FE_18, \
        GUNSIM_FE_17, GUNSIM_FE_16, GUNSIM_FE_15, GUNSIM_FE_14, GUNSIM_FE_13, GUNSIM_FE_12, \
        GUNSIM_FE_11, GUNSIM_FE_10, GUNSIM_FE_9, GUNSIM_FE_8, GUNSIM_FE_7, GUNSIM_FE_6,     \
        GUNSIM_FE_5, GUNSIM_FE_4, GUNSIM_FE_3, GUNSIM_FE_2, GUNSIM_FE_1)                    \
    (m, __VA_ARGS__)

// For parts_id this gives v.field("parts_id", r.parts_id); so the text a visitor sees is the C++
// member name, and renaming a member renames its field. The names v and r are the parameters of
// the visitFields that GUNSIM_FIELDS defines and must stay the same in both. As r is a const
// reference there, the visitor cannot change the member through it.
#define GUNSIM_VISIT_FIELD(name) v.field(#name, r.name);
// Defines visitFields(record, visitor), calling visitor.field("name", member) for each member.
#define GUNSIM_FIELDS(Type, ...)                         \
    template <class V>                                   \
    void visitFields(const Type& r, V& v) {              \
        GUNSIM_FOR_EACH(GUNSIM_VISIT_FIELD, __VA_ARGS__) \
    }
