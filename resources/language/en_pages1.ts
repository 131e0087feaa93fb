<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Microphone</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>话筒低切：</source>
        <translation>MIC-HP:</translation>
    </message>
    <message>
        <source>话筒反馈：</source>
        <translation>MIC-FBS:</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
</context>
<context>
    <name>Music</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Music Out Limit:</source>
        <translation>Music Out Limit:</translation>
    </message>
    <message>
        <source>音乐变调：</source>
        <translation>Music-KEY:</translation>
    </message>
    <message>
        <source>音乐输入：</source>
        <translation>Music-Input:</translation>
    </message>
    <message>
        <source>VOD</source>
        <translation>VOD</translation>
    </message>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>OPT</source>
        <translation>OPT</translation>
    </message>
    <message>
        <source>BT</source>
        <translation>BT</translation>
    </message>
    <message>
        <source>HDMI1</source>
        <translation>HDMI1</translation>
    </message>
    <message>
        <source>HDMI2</source>
        <translation>HDMI2</translation>
    </message>
    <message>
        <source>HDMI3</source>
        <translation>HDMI3</translation>
    </message>
    <message>
        <source>ARC</source>
        <translation>ARC</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>EXCITER:  </source>
        <translation>EXCITER:  </translation>
    </message>
</context>
<context>
    <name>SubwooferOut</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>超低低切：</source>
        <translation>SUB-HP:</translation>
    </message>
    <message>
        <source>超低高切：</source>
        <translation>SUB-LP:</translation>
    </message>
    <message>
        <source>SUB MIC ON VOL</source>
        <translation>SUB MIC ON VOL:</translation>
    </message>
    <message>
        <source>SUB Invert</source>
        <translation>SUB Invert:</translation>
    </message>
</context>
<context>
    <name>QLabel</name>
    <message>
        <source>话筒低切：</source>
        <translation>MIC-HP:</translation>
    </message>
    <message>
        <source>话筒反馈：</source>
        <translation>MIC-FBX:</translation>
    </message>
    <message>
        <source>超低低切：</source>
        <translation>SUB-HP:</translation>
    </message>
    <message>
        <source>超低高切：</source>
        <translation>SUB-LP:</translation>
    </message>
    <message>
        <source>SUB VOL:</source>
        <translation>SUB VOL:</translation>
    </message>
    <message>
        <source>SUB MIC ON VOL</source>
        <translation>SUB MIC ON VOL:</translation>
    </message>
    <message>
        <source>SUB Invert</source>
        <translation>SUB Invert:</translation>
    </message>
    <message>
        <source>Music Out Limit:</source>
        <translation>Music Out Limit:</translation>
    </message>
    <message>
        <source>EXCITER:</source>
        <translation>EXCITER:</translation>
    </message>
    <message>
        <source>音乐变调：</source>
        <translation>Music-KEY:</translation>
    </message>
    <message>
        <source>音乐输入：</source>
        <translation>Music-Input:</translation>
    </message>
    <message>
        <source>BT</source>
        <translation>BT</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>OPT</translation>
    </message>
</context>
</TS>
