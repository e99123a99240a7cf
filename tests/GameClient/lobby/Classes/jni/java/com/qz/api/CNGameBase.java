package com.qz.api;

import java.util.ArrayList;
import java.util.List;

/**
 * The test host's bridge class: every method the client may call records the call
 * with its arguments and answers with a scripted value; the client's callbacks are
 * its natives. Only the renderer's thread calls in, so nothing here is locked.
 */
public class CNGameBase {
    private static final CNGameBase instance = new CNGameBase();
    private static final List<String> calls = new ArrayList<>();

    // Scripted answers of the getters.
    public static String userName = "张三";
    public static String userKey = "abc";
    public static String userFaceUrl = "http://img.example.com/1.png";
    public static String lhAccount = "lh-0001";
    public static String uuid = "device-0001-😀";
    public static int userSex = 0;
    public static int lhSpreaderId = 11;
    public static int lhProvinceId = 12;
    public static int lhRegionId = 13;
    public static int startRecorderResult = 1;

    public static Object getInstance() { return instance; }

    public static List<String> calls() { return calls; }

    static void record(String call) { calls.add(call); }

    public void doLogin() { record("doLogin"); }
    public void startLobby() { record("startLobby"); }
    public void startGame() { record("startGame"); }
    public void opeLanhe() { record("opeLanhe"); }
    public void openChangeHead() { record("openChangeHead"); }

    public void doPay(int a, int b, int userId, int appId, int clientCategory, int gold, int buildVersion) {
        record("doPay(" + a + "," + b + "," + userId + "," + appId + "," + clientCategory + "," + gold + ","
               + buildVersion + ")");
    }

    public void Share(String picturePath, String text) { record("Share(" + picturePath + "," + text + ")"); }
    public void OpenURL(String address) { record("OpenURL(" + address + ")"); }
    public void goUpdate(String address) { record("goUpdate(" + address + ")"); }
    public void RequestHead(int headId) { record("RequestHead(" + headId + ")"); }

    public String getUserName() { record("getUserName"); return userName; }
    public String getUserKey() { record("getUserKey"); return userKey; }
    public String getUserFaceUrl() { record("getUserFaceUrl"); return userFaceUrl; }
    public String getLHAccount() { record("getLHAccount"); return lhAccount; }
    public String GetUUID() { record("GetUUID"); return uuid; }
    public int getUserSex() { record("getUserSex"); return userSex; }
    public int getLHSpreaderId() { record("getLHSpreaderId"); return lhSpreaderId; }
    public int getLHProvinceId() { record("getLHProvinceId"); return lhProvinceId; }
    public int getLHRegionId() { record("getLHRegionId"); return lhRegionId; }

    public int StartRecorder(String clipPath) { record("StartRecorder(" + clipPath + ")"); return startRecorderResult; }
    public void StopRecorder() { record("StopRecorder"); }

    // The client's callbacks (the host calls them on the renderer's thread).
    public native void OnJavaLoginSuccess();
    public native void OnJavaShareSucc();
    public native void OnJavaExit();
    public native void OnJavaUserHeadSucc(int id, String img);
}
