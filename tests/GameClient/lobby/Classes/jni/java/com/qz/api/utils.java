package com.qz.api;

/** The test host's helper class: the activity's orientation. */
public class utils {
    public static void changedActivityOrientation(int landscape) {
        CNGameBase.record("changedActivityOrientation(" + landscape + ")");
    }
}
