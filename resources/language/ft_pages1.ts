<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="zh_CN">
<context>
    <name>Microphone</name>
    <message>
        <source>话筒低切：</source>
        <translation>話筒低切：</translation>
    </message>
    <message>
        <source>话筒反馈：</source>
        <translation>話筒反饋：</translation>
    </message>
</context>
<context>
    <name>Music</name>
    <message>
        <source>Music Out Limit:</source>
        <translation>音樂限幅：</translation>
    </message>
    <message>
        <source>音乐变调：</source>
        <translation>音樂變調：</translation>
    </message>
    <message>
        <source>音乐输入：</source>
        <translation>音樂輸入：</translation>
    </message>
    <message>
        <source>OPT</source>
        <translation>光纖</translation>
    </message>
    <message>
        <source>EXCITER:  </source>
        <translation>激勵開關：</translation>
    </message>
</context>
<context>
    <name>SubwooferOut</name>
    <message>
        <source>超低低切：</source>
        <translation>超低低切：</translation>
    </message>
    <message>
        <source>超低高切：</source>
        <translation>超低高切：</translation>
    </message>
    <message>
        <source>SUB MIC ON VOL</source>
        <translation>超低演唱音量：</translation>
    </message>
    <message>
        <source>SUB Invert</source>
        <translation>超低相位：</translation>
    </message>
</context>
<context>
    <name>QLabel</name>
    <message>
        <source>话筒低切：</source>
        <translation>話筒低切：</translation>
    </message>
    <message>
        <source>话筒反馈：</source>
        <translation>話筒反饋：</translation>
    </message>
    <message>
        <source>超低低切：</source>
        <translation>超低低切：</translation>
    </message>
    <message>
        <source>超低高切：</source>
        <translation>超低高切：</translation>
    </message>
    <message>
        <source>SUB VOL:</source>
        <translation>超低音量：</translation>
    </message>
    <message>
        <source>SUB MIC ON VOL</source>
        <translation>超低演唱音量：</translation>
    </message>
    <message>
        <source>SUB Invert</source>
        <translation>超低相位：</translation>
    </message>
    <message>
        <source>Music Out Limit:</source>
        <translation>音樂限幅：</translation>
    </message>
    <message>
        <source>EXCITER:</source>
        <translation>激勵開關：</translation>
    </message>
    <message>
        <source>音乐变调：</source>
        <translation>音樂變調：</translation>
    </message>
    <message>
        <source>音乐输入：</source>
        <translation>音樂輸入：</translation>
    </message>
    <message>
        <source>光纤</source>
        <translation>光纖</translation>
    </message>
</context>
</TS>
